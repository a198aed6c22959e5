// Compiled into every program and test binary. The address sanitizer runtimes
// of GCC 12 and clang 14 take some dynamic TLS blocks (those of the GL driver
// libraries EGL loads) for an old glibc layout when a block happens to start at
// one offset in its page, and the leak check at exit then crashes reading them.
// Their __tls_get_addr interception only serves that old layout.
#if defined(__SANITIZE_ADDRESS__)
#define TARVO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVO_ASAN 1
#endif
#endif

#ifdef TARVO_ASAN
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif
