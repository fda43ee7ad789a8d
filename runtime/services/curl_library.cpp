/*
 * Resolves libcurl's functions at run time into a table of pointers. openCurlLibrary fills a table
 * for the given soname and counts one absent function as failure, so a table it returns has no
 * null entry. curlLibrary does this once, and later callers get the same table or the same failure
 * text.
 */
#include "runtime/services/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace sh {
namespace {

template <class F>
bool find(void* handle, const char* name, F& out, const char* soname, std::string& why) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) why = std::string(soname) + " has no " + name;
    return out != nullptr;
}

} // namespace

std::optional<CurlLibrary> openCurlLibrary(const char* soname, std::string& why) {
    // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a download;
    // RTLD_LOCAL keeps the library's names from serving later lookups.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        why = std::string("cannot open ") + soname + (error ? std::string(" (") + error + ")" : std::string());
        return std::nullopt;
    }
    CurlLibrary lib;
    // The chain stops at the first missing function, so `why` names that one.
    if (!find(handle, "curl_global_init", lib.globalInit, soname, why) ||
        !find(handle, "curl_easy_init", lib.easyInit, soname, why) ||
        !find(handle, "curl_easy_setopt", lib.easySetopt, soname, why) ||
        !find(handle, "curl_easy_perform", lib.easyPerform, soname, why) ||
        !find(handle, "curl_easy_getinfo", lib.easyGetinfo, soname, why) ||
        !find(handle, "curl_easy_cleanup", lib.easyCleanup, soname, why) ||
        !find(handle, "curl_easy_strerror", lib.easyStrerror, soname, why)) {
        dlclose(handle);
        return std::nullopt;
    }
    return lib;
}

const CurlLibrary* curlLibrary(std::string& why) {
    static std::once_flag once;
    static std::optional<CurlLibrary> lib;
    static std::string failure;
    // Threads that arrive together wait here until `lib` and `failure` are settled; afterwards
    // both are only read.
    std::call_once(once, [] {
        // The soname the headers were written for: the one the package depends on.
        lib = openCurlLibrary("libcurl.so.4", failure);
        if (lib && lib->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = "libcurl does not start";
            lib.reset();
        }
    });
    if (!lib) why = failure;
    return lib ? &*lib : nullptr;
}

} // namespace sh
