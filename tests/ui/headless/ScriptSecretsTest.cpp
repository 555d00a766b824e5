// A script's secrets: a type step's `{"secret": NAME}` takes the value given for NAME, else the
// environment's PENDRAKE_SECRET_NAME; a secret given nowhere or a malformed placeholder is
// refused with the step named, and never with a value in the message.

#include "ui/headless/JsonScript.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::ParseScript;
using pendrake::headless::Script;
using pendrake::headless::ScriptSecrets;

std::string TypeStep(const std::string& text) {
    return R"({"steps": [{"do": "dialog", "steps": [{"do": "type", "id": 9, "text": )" + text +
           "}]}]}";
}

// The text the script's one type step types; the error when the script is refused.
std::string Typed(const std::string& text, const ScriptSecrets& secrets, std::string& error) {
    Script script;
    if (!ParseScript(TypeStep(text), script, error, secrets))
        return {};
    return script.Steps().front().dialog->Steps().front().text;
}

TEST(ScriptSecrets, AGivenValueComesBeforeTheEnvironmentAndTheEnvironmentAnswersTheRest) {
    ::setenv("PENDRAKE_SECRET_Vault_2", "from-environment", 1);
    ScriptSecrets secrets;
    std::string error;
    EXPECT_EQ(Typed(R"({"secret": "Vault_2"})", secrets, error), "from-environment") << error;
    secrets.given["Vault_2"] = "given \xC3\xA9"; // UTF-8, as the script is
    EXPECT_EQ(Typed(R"({"secret": "Vault_2"})", secrets, error), "given \xE9");
    secrets.given.clear();
    secrets.fromEnvironment = false;
    EXPECT_EQ(Typed(R"({"secret": "Vault_2"})", secrets, error), "");
    EXPECT_NE(error.find("the secret \"Vault_2\" is not given"), std::string::npos) << error;
    EXPECT_NE(error.find("PENDRAKE_SECRET_Vault_2"), std::string::npos) << error;
    EXPECT_EQ(error.find("from-environment"), std::string::npos);
    ::unsetenv("PENDRAKE_SECRET_Vault_2");
}

TEST(ScriptSecrets, AMalformedPlaceholderIsRefused) {
    ScriptSecrets secrets;
    secrets.given = {{"Password", "x"}};
    for (const char* bad :
         {R"({"secret": 5})", R"({"secret": "Pass word"})", R"({"secret": ""})",
          R"({"name": "Password"})", R"({"secret": "Password", "also": 1})", R"(["Password"])"}) {
        std::string error;
        Script script;
        EXPECT_FALSE(ParseScript(TypeStep(bad), script, error, secrets)) << bad;
        EXPECT_NE(error.find("step 1 (type)"), std::string::npos) << error;
    }
}

} // namespace
} // namespace pendrake::test
