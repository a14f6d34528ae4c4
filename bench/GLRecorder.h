#pragma once
// While one exists, the GL entry points a frame calls count the call and do nothing, so a benchmark
// sees the game's own cost of a frame apart from the driver and its software rasteriser. Made after
// the scene's first drawn frame (programs, textures and buffers exist), it changes nothing that
// outlives it: the real entry points come back when it goes, and the shaders forget the program and
// uniforms they believe in use, since those calls never reached the driver.
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "render/GL.h"
#include "render/Shader.h"

namespace benchsupport {

class GLRecorder {
public:
    GLRecorder() {
#define ZANVEL_RECORD(name) Replace(epoxy_##name)
        ZANVEL_RECORD(glActiveTexture);
        ZANVEL_RECORD(glBindBuffer);
        ZANVEL_RECORD(glBindFramebuffer);
        ZANVEL_RECORD(glBindTexture);
        ZANVEL_RECORD(glBindVertexArray);
        ZANVEL_RECORD(glBlendFuncSeparate);
        ZANVEL_RECORD(glBufferData);
        ZANVEL_RECORD(glClear);
        ZANVEL_RECORD(glClearColor);
        ZANVEL_RECORD(glClearStencil);
        ZANVEL_RECORD(glClientWaitSync);
        ZANVEL_RECORD(glColorMask);
        ZANVEL_RECORD(glDeleteSync);
        ZANVEL_RECORD(glDisable);
        ZANVEL_RECORD(glDrawElements);
        ZANVEL_RECORD(glEnable);
        ZANVEL_RECORD(glFenceSync);
        ZANVEL_RECORD(glFlush);
        ZANVEL_RECORD(glGenerateMipmap);
        ZANVEL_RECORD(glPixelStorei);
        ZANVEL_RECORD(glScissor);
        ZANVEL_RECORD(glStencilFunc);
        ZANVEL_RECORD(glStencilOp);
        ZANVEL_RECORD(glTexImage2D);
        ZANVEL_RECORD(glTexParameteri);
        ZANVEL_RECORD(glTexParameteriv);
        ZANVEL_RECORD(glTexSubImage2D);
        ZANVEL_RECORD(glUniform1f);
        ZANVEL_RECORD(glUniform1i);
        ZANVEL_RECORD(glUniform4f);
        ZANVEL_RECORD(glUniform4fv);
        ZANVEL_RECORD(glUniformMatrix4fv);
        ZANVEL_RECORD(glUseProgram);
        ZANVEL_RECORD(glViewport);
#undef ZANVEL_RECORD
        engine::Shader::ForgetGLState();
    }
    ~GLRecorder() {
        for (auto& [slot, real] : saved_) *slot = real;
        engine::Shader::ForgetGLState();
    }
    GLRecorder(const GLRecorder&) = delete;
    GLRecorder& operator=(const GLRecorder&) = delete;

    // Calls recorded since the first recorder was made.
    static std::uint64_t calls() { return calls_; }

private:
    template <class F>
    struct Stub;
    template <class R, class... Args>
    struct Stub<R (*)(Args...)> {
        static R Call(Args...) {
            ++calls_;
            if constexpr (!std::is_void_v<R>) return R{};
        }
    };
    template <class F>
    void Replace(F& entry) {
        saved_.emplace_back(reinterpret_cast<void**>(&entry), reinterpret_cast<void*>(entry));
        entry = &Stub<F>::Call;
    }

    std::vector<std::pair<void**, void*>> saved_;
    static inline std::uint64_t calls_ = 0;
};

}  // namespace benchsupport
