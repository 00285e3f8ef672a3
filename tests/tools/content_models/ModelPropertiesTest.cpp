// The property texts the modelling library accepts: each key reads back as written under the
// game's lookup by the first occurrence of its name, and the library refuses a model otherwise.
#include "content/models/Model.h"
#include "content/models/Properties.h"

#include <gtest/gtest.h>

namespace
{
using namespace content::models;

TEST(ModelProperties, TextsReadBackOnlyWhenNoKeyHidesInsideAnotherWord)
{
    const struct
    {
        std::string text;
        bool ok;
    } cases[] = {
        {"col=1", true},
        {"col=1;ref=1", true},
        {"alpha=1;ref=1", true},
        {"wall=1;name=Dock", true},
        {"recol=1", false},           // "col" found inside "recol"
        {"colour=1", false},          // "col" inside an unknown key
        {"ref=1;col=1;ref=2", false}, // the second "ref" is never read
        {"ref=1;name=reflex", false}, // "ref" inside a value
        {"col", false},               // no value
        {"=1", false},                // no key
        {"col=1;", false},            // an empty entry
        {"Col=1", false},             // the game's keys are lower case
        {"col=1=2", false},           // "=" inside the value
        {"name=" + std::string(62, 'x'), true},
        {"name=" + std::string(63, 'x'), false}, // past the game's value buffer
    };
    for (const auto& c : cases)
    {
        std::string reason;
        EXPECT_EQ(c.ok, CheckPropertyText(c.text, &reason)) << c.text;
        EXPECT_EQ(c.ok, reason.empty()) << c.text;
    }
}

TEST(ModelProperties, ModelWithAHiddenKeyIsRefused)
{
    Painting paint("p.png", {{}});
    Model model(paint);
    ModelNode group("Rocks");
    group.properties = "col=1;ref=1";
    group.children.push_back(ModelNode("Shore"));
    group.children.back().properties = "plantation=1"; // "plant" inside another word
    model.nodes().push_back(group);
    std::string bytes, error;
    EXPECT_FALSE(model.encode(bytes, &error));
    EXPECT_NE(std::string::npos, error.find("Shore")) << error;
    EXPECT_NE(std::string::npos, error.find("plant")) << error;
    model.find("Shore")->properties = "fish=1";
    EXPECT_TRUE(model.encode(bytes, &error)) << error;
}

} // namespace
