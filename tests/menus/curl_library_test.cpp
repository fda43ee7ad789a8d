// The downloads' HTTP client is opened when first needed: the system's libcurl has every
// function they call, and a library that is not there is a reason, not a crash.
#include "runtime/services/curl_library.h"

#include <gtest/gtest.h>

namespace sh {
namespace {

TEST(CurlLibrary, OpensTheSystemsLibcurlAndSaysWhyWhenALibraryIsMissing) {
    struct Case {
        const char* soname;
        bool opens;
    };
    const Case cases[] = {{"libcurl.so.4", true}, {"libshatterhouse-no-such-client.so.4", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soname);
        std::string why;
        const auto lib = openCurlLibrary(c.soname, why);
        ASSERT_EQ(lib.has_value(), c.opens) << why;
        if (!c.opens) {
            EXPECT_NE(why.find(c.soname), std::string::npos) << why;
            continue;
        }
        EXPECT_TRUE(why.empty()) << why;
        // Usable as it stands: a handle made, an option taken, a code named.
        CURL* curl = lib->easyInit();
        ASSERT_NE(curl, nullptr);
        EXPECT_EQ(lib->easySetopt(curl, CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
        lib->easyCleanup(curl);
        EXPECT_STREQ(lib->easyStrerror(CURLE_OK), "No error");
    }
    std::string why;
    const CurlLibrary* shared = curlLibrary(why);
    ASSERT_NE(shared, nullptr) << why;
    EXPECT_EQ(curlLibrary(why), shared) << "opened once";
}

} // namespace
} // namespace sh
