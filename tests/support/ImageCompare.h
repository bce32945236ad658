// Compares a rendered PNG with a committed reference, with a tolerance: text edges and
// blending differ a little between renderers. With RAVENOUS_UPDATE_REFERENCES=1 the
// reference is (re)written instead. Also measures how much of a part of a picture looks a
// certain way, for screenshots that have no reference.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <source_location>
#include <string>
#include <vector>

namespace rv::test {

struct ImageDifference {
    bool loaded = false;
    bool sameSize = false;
    double meanError = 0.0;       // mean absolute difference per channel, 0..255
    double differingShare = 0.0;  // share of pixels with a channel off by more than 48
    std::string message;
};

inline ImageDifference CompareImages(const std::filesystem::path& actual,
                                     const std::filesystem::path& reference) {
    ImageDifference d;
    SDL_Surface* a0 = IMG_Load(actual.string().c_str());
    SDL_Surface* b0 = IMG_Load(reference.string().c_str());
    SDL_Surface* a = a0 ? SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_Surface* b = b0 ? SDL_ConvertSurfaceFormat(b0, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(a0);
    SDL_FreeSurface(b0);
    d.loaded = a && b;
    if (!d.loaded) {
        d.message = "cannot read " + (a ? reference.string() : actual.string());
    } else if (a->w != b->w || a->h != b->h) {
        d.message = "sizes differ";
    } else {
        d.sameSize = true;
        double total = 0;
        long differing = 0;
        for (int y = 0; y < a->h; ++y) {
            auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w; ++x) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    int e = std::abs(int(pa[x * 4 + c]) - int(pb[x * 4 + c]));
                    total += e;
                    worst = std::max(worst, e);
                }
                if (worst > 48)
                    ++differing;
            }
        }
        double pixels = double(a->w) * a->h;
        d.meanError = total / (pixels * 3);
        d.differingShare = differing / pixels;
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return d;
}

// A part of a picture in shares of its width and height: columns [x0, x1), rows [y0, y1).
struct Region {
    double x0 = 0.0, x1 = 1.0, y0 = 0.0, y1 = 1.0;
};

// Share of the region's pixels (RGBA bytes) for which `test` holds; -1 when the file does not
// read or the region holds no pixel.
template <class Test>
double PixelShare(const std::filesystem::path& png, Test test, Region region = {}) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!s)
        return -1.0;
    long hits = 0, all = 0;
    for (int y = int(region.y0 * s->h); y < int(region.y1 * s->h); ++y) {
        auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = int(region.x0 * s->w); x < int(region.x1 * s->w); ++x, ++all)
            if (test(row + x * 4))
                ++hits;
    }
    SDL_FreeSurface(s);
    return all ? double(hits) / double(all) : -1.0;
}

// Contrast ratio (as the web's accessibility guidelines define it) between the brightest pixel
// of the region and its median one: for light text on a backing that fills most of the region,
// the text's contrast against its backing. -1 when the file does not read or the region is empty.
inline double LightOnMedianContrast(const std::filesystem::path& png, Region region) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!s)
        return -1.0;
    auto linear = [](Uint8 c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    std::vector<double> luminance;
    for (int y = std::max(0, int(region.y0 * s->h)); y < std::min(s->h, int(region.y1 * s->h)); ++y) {
        auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = std::max(0, int(region.x0 * s->w)); x < std::min(s->w, int(region.x1 * s->w)); ++x) {
            const Uint8* p = row + x * 4;
            luminance.push_back(0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]));
        }
    }
    SDL_FreeSurface(s);
    if (luminance.empty())
        return -1.0;
    std::sort(luminance.begin(), luminance.end());
    const double median = luminance[luminance.size() / 2];
    return (luminance.back() + 0.05) / (median + 0.05);
}

// A pixel test: the colour channels differ from (r, g, b) by less than `tolerance` in sum.
inline auto Near(int r, int g, int b, int tolerance) {
    return [=](const Uint8* p) {
        return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < tolerance;
    };
}

// True when the reference was rewritten (the caller then skips the comparison).
inline bool UpdateReferenceIfAsked(const std::filesystem::path& actual,
                                   const std::filesystem::path& reference) {
    const char* flag = std::getenv("RAVENOUS_UPDATE_REFERENCES");
    if (!flag || std::string(flag) != "1")
        return false;
    std::filesystem::copy_file(actual, reference, std::filesystem::copy_options::overwrite_existing);
    return true;
}

// Expects `shot` to match the reference picture `name` in the test's own folder
// (RAVENOUS_TEST_DATA), or rewrites that reference when asked (the test is then skipped).
inline void ExpectMatchesReference(const std::filesystem::path& shot, const std::string& name,
                                   std::source_location where = std::source_location::current()) {
    const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), name);
    const std::filesystem::path reference = std::filesystem::path(RAVENOUS_TEST_DATA) / name;
    if (UpdateReferenceIfAsked(shot, reference))
        GTEST_SKIP() << "reference written";
    const ImageDifference d = CompareImages(shot, reference);
    ASSERT_TRUE(d.sameSize) << d.message;
    EXPECT_LT(d.meanError, 2.0);
    EXPECT_LT(d.differingShare, 0.01);
}

}  // namespace rv::test
