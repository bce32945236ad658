/*
 * Runs one login and pumps frames until its completion flag arrives, then gives back that flag, or
 * false with a test failure when the wait runs out.
 */
#include "net/NetFixture.h"

#include <optional>

#include "net/LoginRequest.h"

namespace rv::test {

bool NetTest::Login(std::vector<float>* progress) {
    std::optional<bool> done;
    LoginRequest request;
    request.PostLogin(
        [&](float p) {
            if (progress)
                progress->push_back(p);
        },
        [&](bool ok) {
            EXPECT_FALSE(done.has_value()) << "the login reported twice";
            done = ok;
        });
    EXPECT_TRUE(PumpUntil([&] { return done.has_value(); }));
    return done.value_or(false);
}

}  // namespace rv::test
