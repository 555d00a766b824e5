#pragma once

// A command's own options, each declared once (its name, its kind, its help, where its value
// goes), read with CLI11 and listed by the usage the declarations make, so no option is read
// that its command's --help does not show. A wrong argument is refused in the host program's
// words:
//   '--from' needs a value
//   '--from' takes a 32-bit integer, not 'ten'
//   unknown argument '--colour'

#include "tools/pendrake-host/Commands.h"

#include <initializer_list>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

    // "--name VALUE" (or --name=VALUE); given again, the last one counts. `valueName` is how
    // the usage names the value ("DIR"), `help` its line there.
    CommandOptions& Text(const char* name, const char* valueName, const char* help,
                         std::optional<std::string>& into);
    // The same, a whole 32-bit integer (optional sign, decimal), named N in the usage.
    CommandOptions& Integer(const char* name, const char* help, std::optional<int>& into);
    // "--name" alone.
    CommandOptions& Flag(const char* name, const char* help, bool& into);
    // The arguments that are no option, in order; without it each is refused as unknown.
    CommandOptions& Positionals(std::vector<std::string>& into);
    // The option declared last is one the command needs: its usage shows it unbracketed.
    CommandOptions& Needed();
    // A word the command needs in this place ("WINDOWS_PATH"), in the order declared.
    CommandOptions& Argument(const char* name, const char* help, std::string& into);
    // How a wrong number of arguments is refused ("'map' takes one WINDOWS_PATH"): a missing
    // argument, or (unless `extraWords` says otherwise) one more than declared. Without it an
    // extra word is refused as unknown. A command with arguments and no options takes every
    // word as an argument, so a value may begin with '-'.
    CommandOptions& CountRefusal(const char* words, const char* extraWords = nullptr);

    // "HEAD ARGUMENT... [--option VALUE]...", one line: a form of the command.
    std::string Synopsis(std::string_view head) const;
    // "usage: pendrake-host HEAD" with every declared option, the command's `otherForms` (its
    // other subcommands, each "show DIR"), a line of help for each option, then `about` (a
    // paragraph, or empty).
    std::string Usage(std::string_view head, std::string_view about = {},
                      std::initializer_list<std::string_view> otherForms = {}) const;

    // Reads `args` into the declared places. False, with the reason in `problem`, for an
    // argument that is none of them, an option without its value or a value of the wrong kind.
    bool Parse(const Arguments& args, std::string& problem);

private:
    struct IntegerOption {
        std::string name;
        std::string text;
        std::optional<int>* into;
    };
    struct OptionHelp {
        std::string synopsis; // "--from N"
        std::string help;
        bool needed = false;
    };
    std::unique_ptr<CLI::App> m_app;
    std::vector<OptionHelp> m_help;
    std::vector<OptionHelp> m_arguments;
    std::vector<std::string*> m_argumentValues; // where each argument goes, in order
    std::string m_countRefusal;
    std::string m_extraRefusal;
    std::string m_unknownWord;
    std::list<IntegerOption> m_integers; // a list: CLI11 keeps the address of each text
};

} // namespace pendrake::host
