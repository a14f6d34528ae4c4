/*
 * Takes a scaled-down copy of a framebuffer and blurs it on the GPU. Start registers an overlay
 * callback that runs Capture on the window, while CaptureViewport runs it at once on the current
 * viewport. Capture blits into a_, then draws back and forth between a_ and b_ so that the result
 * ends in a_. texture() hands that out once captured_ is set.
 */
#include "render/ScreenBlur.h"

#include <algorithm>

#include "render/GL.h"
#include "render/Graphics.h"
#include "render/RenderTarget.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace engine {

namespace {

// Drawn before the UI, whose canvases draw at order 100.
constexpr int OverlayOrder = 50;

// One full-window triangle; a 9-tap Gaussian along `_Direction` (in texels).
constexpr const char* VertexSource = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
// The weights add up to one (0.227027 + 2 * 0.3864862), so the blur keeps the brightness. Samples
// lie two texels apart and reach eight texels to either side.
constexpr const char* FragmentSource = R"(#version 330 core
in vec2 uv;
out vec4 colour;
uniform sampler2D _MainTex;
uniform vec2 _Direction;
void main() {
    const float weights[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec2 step = _Direction / vec2(textureSize(_MainTex, 0));
    vec3 sum = texture(_MainTex, uv).rgb * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(_MainTex, uv + step * float(i) * 2.0).rgb * weights[i];
        sum += texture(_MainTex, uv - step * float(i) * 2.0).rgb * weights[i];
    }
    colour = vec4(sum, 1.0);
}
)";

Shader& BlurShader() {
    static Shader* shader = Shader::Register("Hidden/ScreenBlur", VertexSource, FragmentSource);
    return *shader;
}

}  // namespace

ScreenBlur::ScreenBlur() = default;

// The overlay callback holds `this`, so it has to be removed before the object goes.
ScreenBlur::~ScreenBlur() { Stop(); }

void ScreenBlur::Start(bool keepLastCopy) {
    // A second Start while running changes nothing, not even whether the last copy is kept.
    if (overlay_ != 0) return;
    captured_ = captured_ && keepLastCopy;
    overlay_ = Graphics::AddOverlay([this](int width, int height) { Capture(0, 0, width, height); }, OverlayOrder);
}

void ScreenBlur::Stop() {
    if (overlay_ == 0) return;
    Graphics::RemoveOverlay(overlay_);
    overlay_ = 0;
}

Texture* ScreenBlur::texture() const { return captured_ && a_ ? a_->texture() : nullptr; }

void ScreenBlur::CaptureViewport() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Capture(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void ScreenBlur::Capture(int x, int y, int width, int height) {
    if (width < 1 || height < 1) return;
    // Keeps the proportions: 1920 x 1080 gives 1920 * 512 / 1080 = 910. A very narrow source would
    // round down to 0, hence the lower limit of 1.
    const int blurWidth = std::max(1, width * Height / height);
    // Targets retired by an earlier capture are let go here, so a texture handed out before a
    // resize lasts until the capture after it.
    retiredA_.reset();
    retiredB_.reset();
    if (!a_ || a_->width() != blurWidth) {
        retiredA_ = std::move(a_);
        retiredB_ = std::move(b_);
        a_ = std::make_unique<RenderTarget>(blurWidth, Height);
        b_ = std::make_unique<RenderTarget>(blurWidth, Height);
    }
    GLint source = 0, sampleBuffers = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &source);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    GLint copyFrom = source;
    int fromX = x, fromY = y;
    if (sampleBuffers > 0) {
        // A multisampled window is only copied at its own size: resolved first, then scaled down.
        if (!resolved_ || resolved_->width() != width || resolved_->height() != height)
            resolved_ = std::make_unique<RenderTarget>(width, height, 0);
        resolved_->Bind();
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &copyFrom);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(source));
        glBlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        fromX = fromY = 0;
    }
    a_->Bind();
    // Set after a_ is bound, so that the blit reads the source whatever Bind did to the read
    // binding.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(copyFrom));
    glBlitFramebuffer(fromX, fromY, fromX + width, fromY + height, 0, 0, blurWidth, Height, GL_COLOR_BUFFER_BIT, GL_LINEAR);

    Shader& shader = BlurShader();
    shader.Use();
    glDisable(GL_BLEND);
    glViewport(0, 0, blurWidth, Height);
    // A core profile draws nothing without a vertex array bound, even though the corners come from
    // gl_VertexID alone.
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glUniform1i(shader.UniformLocation("_MainTex"), 0);
    const GLint direction = shader.UniformLocation("_Direction");
    // A target cannot be read while it is drawn to, so the blur goes across from a_ to b_ and down
    // from b_ back to a_. The second round widens it.
    for (int pass = 0; pass < 2; ++pass) {
        b_->Bind();
        glUniform2f(direction, 1.0f, 0.0f);
        a_->texture()->Bind(0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        a_->Bind();
        glUniform2f(direction, 0.0f, 1.0f);
        b_->texture()->Bind(0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(source));
    glViewport(x, y, width, height);
    glEnable(GL_BLEND);
    captured_ = true;
}

}  // namespace engine
