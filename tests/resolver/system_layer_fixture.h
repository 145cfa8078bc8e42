// The sockets layer over the system resolver inside the tests' namespace
// (in_namespace.sh).
#pragma once

#include <cstdlib>

#include "tests/support/layer_fixture.h"

namespace testing_support {

class SystemLayer : public LayerTest {
protected:
    void SetUp() override {
        ASSERT_NE(getenv("QUOLT_IN_NAMESPACE"), nullptr) << "run through tests/resolver/in_namespace.sh";
        StartLayer(nullptr);
    }
};

}  // namespace testing_support
