// libFuzzer target for the Tiled map loader. The input is a map; after its first NUL byte
// comes the text every external file (.tsx, .tx) the map asks for reads as.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tiled/TiledGeometry.h"
#include "platform/tiled/TiledMapLoader.h"

namespace {

using namespace rv::platform;

// Works the geometry on what loaded, where a bad value would turn into a bad float or index.
void Exercise(const TiledMap& map) {
    TiledGeometry g(map);
    size_t budget = 1 << 14;
    (void)map.properties.ToMap();
    map.ForEachLayer([&](const TiledLayer& l, const TiledLayer*) {
        (void)l.properties.ToMap();
        (void)g.LayerOffset(l);
        for (const TiledObject& o : l.objects) {
            (void)map.ObjectProperties(o).ToMap();
            (void)map.ObjectType(o);
            (void)g.ObjectShapes(o);
            (void)g.ObjectShapesInLayer(o);
            (void)map.FindObject(o.id);
        }
        for (int row = 0; row < l.height && budget > 0; ++row)
            for (int col = 0; col < l.width && budget > 0; ++col, --budget) (void)g.TileShapes(l.RawGid(col, row));
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\0');
    std::string_view tmx = input.substr(0, split);
    std::string external = split == std::string_view::npos ? std::string() : std::string(input.substr(split + 1));
    TiledMapLoader::FileReader reader = [&](const std::filesystem::path&) -> std::optional<std::string> {
        if (split == std::string_view::npos) return std::nullopt;
        return external;
    };
    TiledLoadResult r = TiledMapLoader::LoadFromText(tmx, "/fuzz/maps/map.tmx", reader);
    if (r) Exercise(*r.map);
    else if (r.error.empty()) __builtin_trap();  // every failure must say what is wrong
    return 0;
}
