#pragma once

// A command's own options, each declared once (its name, its kind, where its value goes) and
// read with CLI11; a wrong argument is refused in the host program's words:
//   '--from' needs a value
//   '--from' takes a 32-bit integer, not 'ten'
//   unknown argument '--colour'

#include "tools/pendrake-host/Commands.h"

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace pendrake::host {

class CommandOptions {
public:
    // `unknownWord` is how the command names what it does not know ("argument", "option").
    explicit CommandOptions(const char* unknownWord = "argument");
    ~CommandOptions();
    CommandOptions(const CommandOptions&) = delete;
    CommandOptions& operator=(const CommandOptions&) = delete;

    // "--name VALUE" (or --name=VALUE); given again, the last one counts.
    CommandOptions& Text(const char* name, std::optional<std::string>& into);
    // The same, a whole 32-bit integer (optional sign, decimal).
    CommandOptions& Integer(const char* name, std::optional<int>& into);
    // "--name" alone.
    CommandOptions& Flag(const char* name, bool& into);
    // The arguments that are no option, in order; without it each is refused as unknown.
    CommandOptions& Positionals(std::vector<std::string>& into);

    // Reads `args` into the declared places. False, with the reason in `problem`, for an
    // argument that is none of them, an option without its value or a value of the wrong kind.
    bool Parse(const Arguments& args, std::string& problem);

private:
    struct IntegerOption {
        std::string name;
        std::string text;
        std::optional<int>* into;
    };
    std::unique_ptr<CLI::App> m_app;
    std::string m_unknownWord;
    std::list<IntegerOption> m_integers; // a list: CLI11 keeps the address of each text
};

} // namespace pendrake::host
