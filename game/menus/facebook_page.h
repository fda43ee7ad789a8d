#pragma once
// A plain social button: always the second account's page, in the social app when it is
// installed, else in the browser.
#include "platform/engine.h"

#include <string>

namespace sh {

class FacebookPage final : public Behaviour {
public:
    void ButtonClick();
    bool checkPackageAppIsPresent(const std::string& package) const;

    static void reflect(Reflection<FacebookPage>& r);
};

} // namespace sh
