// Draws nothing; keeps a list of the last frame's draw calls so tests can check what and in
// which order the scene asked to draw. Without recording (headless runs that want no
// pictures) it asks for no drawing at all, so frames cost only the simulation.
#pragma once

#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace rv::platform {

class NullRenderBackend final : public RenderBackend {
public:
    struct Call {
        enum class Kind { quad, text, line } kind = Kind::quad;
        // The texture's name, or the text itself.
        std::string what;
        RenderQuad quad{};
        Vec2 from, to;
        Color color;
        ClipList clips;
    };

    explicit NullRenderBackend(Int2 size = {1280, 720}, bool record = true) : size(size), record(record) {}

    Int2 Size() const override { return size; }
    void SetSize(Int2 value) { size = value; }
    void BeginFrame(Color) override { calls.clear(); }
    void DrawQuad(const std::shared_ptr<Texture>& texture, const RenderQuad& quad, Color color,
                  const ClipList& clips) override;
    void DrawText(const Font& font, int pixelSize, const std::string& text, TextAlignment alignment,
                  const RenderQuad& quad, Color color, const ClipList& clips) override;
    void DrawLine(Vec2 from, Vec2 to, Color color) override;
    void EndFrame(bool) override {}
    bool SaveCapture(const std::filesystem::path&) const override { return false; }
    bool HasCapture() const override { return false; }
    std::string Kind() const override { return "null"; }
    bool Draws() const override { return record; }

    // The calls of the frame being drawn, or of the last one once it has ended.
    const std::vector<Call>& Calls() const { return calls; }

private:
    Int2 size;
    bool record;
    std::vector<Call> calls;
};

}  // namespace rv::platform
