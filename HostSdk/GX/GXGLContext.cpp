// The GL context (an EGL context, headless; handed between threads as the
// console's current GX thread), the record of the GL state last set, through
// which every state change goes, and the objects made once at set-up (the
// frame buffer, the vertex ring, the uniform buffer, the samplers). Leans on
// GXDraw.cpp for the vertex ring's layout.
#include "HostSdk/GX/GXGL.h"
#include "HostSdk/OS/OSThread.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace GXGL
{
GXHostStats sStats;

// ---------------------------------------------------------------- context

struct Context
{
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mTried = false;
    EGLDisplay mDisplay = EGL_NO_DISPLAY;
    EGLContext mContext = EGL_NO_CONTEXT;
    bool mOwned = false;
    std::thread::id mOwner;
    OSThread* mpOwnerThread = nullptr;
};
Context& ctx()
{
    static Context sContext;
    return sContext;
}

GLObjects sGL;

GLState sState;

void forgetGLState()
{
    std::memset(&sState, 0xFF, sizeof(sState));
}

void setEnabled(GLCap cap, bool on)
{
    static const GLenum scCaps[eCapCount] = {GL_BLEND, GL_COLOR_LOGIC_OP, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST};
    const uint8_t value = on ? 1 : 0;
    if (changed(&sState.maEnabled[cap], &value))
    {
        if (on)
        {
            glEnable(scCaps[cap]);
        }
        else
        {
            glDisable(scCaps[cap]);
        }
    }
}

void useProgram(GLuint program)
{
    if (changed(&sState.mProgram, &program))
    {
        glUseProgram(program);
    }
}

void setColorMask(bool colour, bool alpha)
{
    const GLboolean mask[4] = {colour, colour, colour, alpha};
    if (changed(sState.maColorMask, mask, 4))
    {
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
    }
}

void setDepthMask(bool on)
{
    const GLboolean mask = on ? GL_TRUE : GL_FALSE;
    if (changed(&sState.mDepthMask, &mask))
    {
        glDepthMask(mask);
    }
}

void setDepthFunc(GLenum function)
{
    if (changed(&sState.mDepthFunc, &function))
    {
        glDepthFunc(function);
    }
}

// The scissor rectangle in GL's rows from the bottom, with the test on.
void setScissor(GLint left, GLint bottom, GLsizei width, GLsizei height)
{
    setEnabled(eCapScissorTest, true);
    const GLint rect[4] = {left, bottom, width, height};
    if (changed(sState.maScissor, rect, 4))
    {
        glScissor(left, bottom, width, height);
    }
}

void bindTextureUnit(GLuint unit, GLuint texture)
{
    if (changed(&sState.maTextures[unit], &texture))
    {
        glBindTextureUnit(unit, texture);
    }
}

// Deleting a texture unbinds it from the units that hold it; the cache follows.
void deleteTexture(GLuint& texture)
{
    for (GLuint& bound : sState.maTextures)
    {
        if (bound == texture)
        {
            bound = ~0u;
        }
    }
    glDeleteTextures(1, &texture);
    texture = 0;
}
// Makes the one context (once per process); the display is kept until exit.
bool createContext()
{
    Context& c = ctx();
    if (c.mTried)
    {
        return c.mContext != EGL_NO_CONTEXT;
    }
    c.mTried = true;
    c.mDisplay = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (c.mDisplay == EGL_NO_DISPLAY || !eglInitialize(c.mDisplay, &major, &minor) || !eglBindAPI(EGL_OPENGL_API))
    {
        std::fprintf(stderr, "GX: no EGL display; drawing is off\n");
        return false;
    }
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           4,       EGL_CONTEXT_MINOR_VERSION, 5, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    c.mContext = eglCreateContext(c.mDisplay, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (c.mContext == EGL_NO_CONTEXT)
    {
        std::fprintf(stderr, "GX: no OpenGL 4.5 core context (EGL error 0x%x); drawing is off\n", eglGetError());
        return false;
    }
    return true;
}

// Takes the context on this thread; waits while another thread holds it.
bool takeContext()
{
    Context& c = ctx();
    std::unique_lock<std::mutex> lock(c.mMutex);
    if (!createContext())
    {
        return false;
    }
    const std::thread::id self = std::this_thread::get_id();
    if (c.mOwned && c.mOwner == self)
    {
        return true;
    }
    c.mReleased.wait(lock, [&c] { return !c.mOwned; });
    if (!eglMakeCurrent(c.mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, c.mContext))
    {
        std::fprintf(stderr, "GX: the context cannot be made current (EGL error 0x%x)\n", eglGetError());
        return false;
    }
    c.mOwned = true;
    c.mOwner = self;
    c.mpOwnerThread = OSGetCurrentThread();
    if (!sGL.mReady)
    {
        setUpObjects();
    }
    return true;
}

// ---------------------------------------------------------------- set-up

void setUpObjects()
{
    glCreateFramebuffers(1, &sGL.mFramebuffer);
    // A texture, so that pictures can be written straight into it.
    glCreateTextures(GL_TEXTURE_2D, 1, &sGL.mColor);
    glTextureStorage2D(sGL.mColor, 1, GL_RGBA8, scEfbWidth, scEfbHeight);
    // Depth too, so that the copy converter samples both where they lie.
    glCreateTextures(GL_TEXTURE_2D, 1, &sGL.mDepth);
    glTextureStorage2D(sGL.mDepth, 1, GL_DEPTH_COMPONENT24, scEfbWidth, scEfbHeight);
    glNamedFramebufferTexture(sGL.mFramebuffer, GL_COLOR_ATTACHMENT0, sGL.mColor, 0);
    glNamedFramebufferTexture(sGL.mFramebuffer, GL_DEPTH_ATTACHMENT, sGL.mDepth, 0);
    if (glCheckNamedFramebufferStatus(sGL.mFramebuffer, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        std::fprintf(stderr, "GX: the embedded frame buffer cannot be made\n");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sGL.mFramebuffer);
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);

    glCreateBuffers(1, &sGL.mVertexBuffer);
    glCreateBuffers(1, &sGL.mIndexBuffer);
    glCreateBuffers(1, &sRing.mBuffer);
    const GLbitfield mapping = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    glNamedBufferStorage(sRing.mBuffer, GLsizeiptr(StreamRing::scSegments * StreamRing::scSegmentSize), nullptr,
                         mapping);
    sRing.mpMapped = static_cast<uint8_t*>(glMapNamedBufferRange(
        sRing.mBuffer, 0, GLsizeiptr(StreamRing::scSegments * StreamRing::scSegmentSize), mapping));
    glCreateBuffers(1, &sGL.mUniformBuffer);
    glNamedBufferData(sGL.mUniformBuffer, sizeof(UniformBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, sGL.mUniformBuffer);

    glCreateVertexArrays(1, &sGL.mVao);
    glVertexArrayElementBuffer(sGL.mVao, sGL.mIndexBuffer);
    glBindVertexArray(sGL.mVao);
    glCreateSamplers(GX_MAX_TEXMAP, sGL.mSamplers);

    glClearColor(0, 0, 0, 0);
    glClearDepthf(0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    forgetGLState();
    sGL.mReady = true;
}

// Other GL users on the context (tools, benchmarks) may bind their own
// objects; after GXHostForgetGLState the next draw or read binds ours again
// (each texture unit keeps its own sampler).
void bindOwnObjects()
{
    settleDisplayCopy();
    const uint8_t bound = 1;
    if (changed(&sState.mOwnBound, &bound))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, sGL.mFramebuffer);
        glBindVertexArray(sGL.mVao);
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, sGL.mUniformBuffer);
        glBindSamplers(0, GX_MAX_TEXMAP, sGL.mSamplers);
    }
}
} // namespace GXGL

using namespace GXGL;

GXHostStats& GXHostStatsData()
{
    return sStats;
}
const GXHostStats& GXHostGetStats()
{
    return sStats;
}

void GXHostLogOnce(const char* key, const char* message)
{
    static std::mutex sMutex;
    static std::set<std::string> sSeen;
    std::lock_guard<std::mutex> lock(sMutex);
    if (sSeen.insert(key).second)
    {
        std::fputs(message, stderr);
    }
}

bool GXHostInitContext()
{
    Context& c = ctx();
    {
        std::lock_guard<std::mutex> lock(c.mMutex);
        if (c.mOwned)
        {
            return c.mOwner == std::this_thread::get_id();
        }
    }
    return takeContext();
}

bool GXHostHasContext()
{
    return GXHostContextReady();
}

bool GXHostContextReady()
{
    Context& c = ctx();
    std::lock_guard<std::mutex> lock(c.mMutex);
    return c.mOwned && c.mOwner == std::this_thread::get_id() && sGL.mReady;
}

OSThread* GXSetCurrentGXThread()
{
    OSThread* previous = GXGetCurrentGXThread();
    takeContext();
    return previous;
}

OSThread* GXGetCurrentGXThread()
{
    Context& c = ctx();
    std::lock_guard<std::mutex> lock(c.mMutex);
    return c.mOwned ? c.mpOwnerThread : nullptr;
}

void GXHostReleaseContext()
{
    if (GXHostContextReady())
    {
        settleDisplayCopy();
    }
    Context& c = ctx();
    std::lock_guard<std::mutex> lock(c.mMutex);
    if (!c.mOwned || c.mOwner != std::this_thread::get_id())
    {
        return;
    }
    glFinish();
    eglMakeCurrent(c.mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    c.mOwned = false;
    c.mpOwnerThread = nullptr;
    c.mReleased.notify_all();
}

void GXHostFinish()
{
    if (GXHostContextReady())
    {
        settleDisplayCopy();
        flushGL();
    }
}
