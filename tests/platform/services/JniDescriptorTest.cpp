#include <gtest/gtest.h>

#include "platform/services/JniBridge.h"

namespace engine {
namespace {

// The bridge passes only texts and objects, so a descriptor counts only when
// every parameter is a reference; anything else is refused before the JVM
// sees it.
TEST(JniDescriptor, CountsReferenceParametersAndRefusesTheRest) {
    struct Case {
        const char* descriptor;
        int parameters;  // -1: refused
    };
    const Case cases[] = {
        {"()V", 0},
        {"()Lcom/clickzin/tracking/ClickzinTracker;", 0},
        {"(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;)V", 3},
        {"([Ljava/lang/String;[[I)V", 2},
        {"(L;)V", -1},                    // a class with no name
        {"(Ljava/lang/String;L;)V", -1},  // the same, second
        {"([L;)V", -1},                   // an array of it
        {"(I)V", -1},                     // a primitive parameter
        {"(Ljava/lang/String)V", -1},     // no end to the class name
        {"(Ljava/lang/String;", -1},      // no end to the parameters
        {"(Ljava/lang/String;)", -1},     // no result
        {"Ljava/lang/String;)V", -1},     // no start
        {"([)V", -1},
        {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(reference_parameters(c.descriptor), c.parameters) << c.descriptor;
}

}  // namespace
}  // namespace engine
