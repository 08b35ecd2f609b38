#pragma once
// Runs a stretch of a test with the file permissions of an ordinary user.
// Under root, whom permission bits do not stop, the effective user and group
// become "nobody" (65534) until the end of the scope; otherwise nothing
// changes. Files the test prepares must then be reachable by others.

#include <gtest/gtest.h>

#include <unistd.h>

class OrdinaryUser {
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        if (::setegid(kNobody) == 0) {
            switched_ = ::seteuid(kNobody) == 0;
            if (!switched_ && ::setegid(0) != 0)
                ADD_FAILURE() << "cannot take back the group of root";
        }
        EXPECT_TRUE(switched_) << "cannot take the permissions of an ordinary user";
    }
    ~OrdinaryUser()
    {
        if (!switched_)
            return;
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // False when root could not leave its rights: the test cannot show anything.
    bool Active() const { return switched_ || ::geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    bool switched_ = false;
};
