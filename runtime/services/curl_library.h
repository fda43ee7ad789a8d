#pragma once
// libcurl, opened by name the first time something is downloaded rather than linked: it brings
// two dozen libraries of its own (TLS, Kerberos, LDAP, SSH), and most runs never fetch
// anything, so the game does not load them all before its first frame.
#include <curl/curl.h>

#include <optional>
#include <string>

namespace sh {

struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
};

// The library `soname` names, with every function the downloads use; none, with `why`, when it
// or one of them is missing. Opened libraries stay loaded.
std::optional<CurlLibrary> openCurlLibrary(const char* soname, std::string& why);

// The system's libcurl, opened once and initialised once for the whole process; null, with
// `why`, when it cannot be had.
const CurlLibrary* curlLibrary(std::string& why);

} // namespace sh
