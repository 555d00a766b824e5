// A command's options read with CLI11 and refused in the program's words.

#include "tools/pendrake-host/CommandOptions.h"

#include "tools/pendrake-host/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace pendrake::host {

// Each declaration feeds two things at once: the CLI11 app that reads the words and the rows that
// Synopsis and Usage print. The declaring methods keep references to the caller's variables, which
// must outlive Parse. Parse matches by position when there are arguments but no options; otherwise
// CLI11 reads the words and its exceptions become the text in `problem`. Integers are stored last,
// once the whole line is accepted.
CommandOptions::CommandOptions(const char* unknownWord)
    : m_app(std::make_unique<CLI::App>()), m_unknownWord(unknownWord) {
    // Without a name this removes CLI11's own -h and --help. Left in, they would throw
    // CallForHelp, a ParseError, which Parse would report as a missing value.
    m_app->set_help_flag();
    // Unmatched words are kept for remaining() instead of thrown, so Parse can word the refusal.
    m_app->allow_extras();
}

// Defined here because the header only forward-declares CLI::App, and unique_ptr needs the
// complete type to delete it.
CommandOptions::~CommandOptions() = default;

CommandOptions& CommandOptions::Text(const char* name, const char* valueName, const char* help,
                                     std::optional<std::string>& into) {
    m_help.push_back({std::string(name) + " " + valueName, help});
    // The callback runs only when the option is given, so `into` stays empty otherwise. TakeLast
    // is needed because CLI11 by default refuses a repeated single-value option.
    m_app
        ->add_option_function<std::string>(name,
                                           [&into](const std::string& value) { into = value; })
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    return *this;
}

CommandOptions& CommandOptions::Integer(const char* name, const char* help,
                                        std::optional<int>& into) {
    m_help.push_back({std::string(name) + " N", help});
    // The row goes into the list first, because the next statement binds CLI11 to the text inside
    // it.
    IntegerOption& option = m_integers.emplace_back(IntegerOption{name, {}, &into});
    m_app->add_option(name, option.text)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->check([name = option.name](const std::string& value) {
            // CLI11 takes an empty string as accepted and any other as the reason, which it throws
            // as a ValidationError for Parse to trim.
            return ParseInt(value) ? std::string()
                                   : "'" + name + "' takes a 32-bit integer, not '" + value + "'";
        });
    return *this;
}

CommandOptions& CommandOptions::Flag(const char* name, const char* help, bool& into) {
    m_help.push_back({name, help});
    m_app->add_flag(name, into);
    return *this;
}

// Adds no help row, so these words do not appear in the usage and do not count as an option when
// Parse chooses its path.
CommandOptions& CommandOptions::Positionals(std::vector<std::string>& into) {
    m_app->add_option("arguments", into);
    return *this;
}

// Changes only how the usage prints the option. Parse does not refuse its absence, so the command
// has to test the value itself.
CommandOptions& CommandOptions::Needed() {
    if (!m_help.empty())
        m_help.back().needed = true;
    return *this;
}

CommandOptions& CommandOptions::Argument(const char* name, const char* help, std::string& into) {
    // m_arguments and m_argumentValues grow together: index i in one belongs to index i in the
    // other, which Parse relies on.
    m_arguments.push_back({name, help, true});
    m_argumentValues.push_back(&into);
    m_app->add_option(name, into)->required();
    return *this;
}

// Both texts are copied, so a caller may pass the c_str() of a local string.
CommandOptions& CommandOptions::CountRefusal(const char* words, const char* extraWords) {
    m_countRefusal = words;
    m_extraRefusal = extraWords != nullptr ? extraWords : words;
    return *this;
}

std::string CommandOptions::Synopsis(std::string_view head) const {
    std::string synopsis(head);
    for (const OptionHelp& argument : m_arguments)
        synopsis += " " + argument.synopsis;
    for (const OptionHelp& option : m_help)
        synopsis += " " + (option.needed ? option.synopsis : "[" + option.synopsis + "]");
    return synopsis;
}

std::string CommandOptions::Usage(std::string_view head, std::string_view about,
                                  std::initializer_list<std::string_view> otherForms) const {
    // The synopsis, wrapped before 100 columns under the command.
    constexpr std::size_t kWidth = 99;
    constexpr std::string_view kIndent = "                     ";
    std::string usage = "usage: pendrake-host " + std::string(head);
    for (const OptionHelp& argument : m_arguments)
        usage += " " + argument.synopsis;
    // Offset in `usage` where the current line begins, so usage.size() - lineStart is the column
    // reached.
    std::size_t lineStart = 0;
    std::size_t widest = 0;
    for (const OptionHelp& argument : m_arguments)
        widest = std::max(widest, argument.synopsis.size());
    for (const OptionHelp& option : m_help) {
        const std::string word = option.needed ? option.synopsis : "[" + option.synopsis + "]";
        // The 1 is the space before the word. At column 88 the ten characters of "[--from N]" end
        // at 99 and fit; at column 89 they would end at 100 and move to a new line.
        if (usage.size() - lineStart + 1 + word.size() > kWidth) {
            usage += "\n";
            lineStart = usage.size();
            usage += kIndent;
            usage += word;
        } else {
            usage += " " + word;
        }
        widest = std::max(widest, option.synopsis.size());
    }
    usage += "\n";
    for (std::string_view form : otherForms)
        usage += "       pendrake-host " + std::string(form) + "\n";
    if (!m_help.empty() || !m_arguments.empty())
        usage += "\n";
    // `widest` covers both lists, so the subtraction cannot go below 2. With "--from N" (8) and
    // "--sample-list TEXT" (18) the padding is 12 and 2, and the help texts line up.
    for (const OptionHelp& argument : m_arguments)
        usage += "  " + argument.synopsis +
                 std::string(widest + 2 - argument.synopsis.size(), ' ') + argument.help + "\n";
    for (const OptionHelp& option : m_help)
        usage += "  " + option.synopsis + std::string(widest + 2 - option.synopsis.size(), ' ') +
                 option.help + "\n";
    if (!about.empty())
        usage += "\n" + std::string(about);
    return usage;
}

// CLI11 may already have written texts and flags when a later word is refused, so the declared
// places count only after true.
bool CommandOptions::Parse(const Arguments& args, std::string& problem) {
    // Arguments and no options: every word is an argument, so a value may begin with '-'.
    if (m_help.empty() && !m_arguments.empty()) {
        if (args.size() != m_argumentValues.size()) {
            problem = args.size() < m_argumentValues.size() ? m_countRefusal : m_extraRefusal;
            // Without a CountRefusal text the message names an argument: the first one missing, or
            // the last declared when there are too many words.
            if (problem.empty())
                problem = "'" +
                          m_arguments[std::min(args.size(), m_arguments.size() - 1)].synopsis +
                          "' is not given as declared";
            return false;
        }
        for (std::size_t i = 0; i < args.size(); ++i)
            *m_argumentValues[i] = args[i];
        return true;
    }
    // ValidationError and RequiredError derive from ParseError, so their handlers must stand
    // before the general one.
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 reads last first
        m_app->parse(reversed);
    } catch (const CLI::ValidationError& error) {
        // "--from: '--from' takes a 32-bit integer, not 'ten'": the words after the name.
        const std::string message = error.what();
        const std::size_t colon = message.find(": ");
        problem = colon == std::string::npos ? message : message.substr(colon + 2);
        return false;
    } catch (const CLI::RequiredError& error) {
        // Only the declared arguments are required: one is missing.
        problem = m_countRefusal.empty() ? std::string(error.what()) : m_countRefusal;
        return false;
    } catch (const CLI::ParseError& error) {
        // The option's name stands before the first colon; without a colon, npos makes substr keep
        // the whole message.
        const std::string message = error.what();
        problem = "'" + message.substr(0, message.find(':')) + "' needs a value";
        return false;
    }
    if (const std::vector<std::string> unknown = m_app->remaining(); !unknown.empty()) {
        // A further word where the command takes no more; an option it does not know is
        // refused as unknown unless the command has no options at all.
        const bool looksLikeOption = unknown.front().size() > 1 && unknown.front()[0] == '-';
        // With options declared and a CountRefusal set, "extra" gets m_extraRefusal while
        // "--colour" is unknown. A lone "-" counts as a plain word.
        if (!m_countRefusal.empty() && (!looksLikeOption || m_help.empty())) {
            problem = m_extraRefusal;
            return false;
        }
        problem = "unknown " + m_unknownWord + " '" + unknown.front() + "'";
        return false;
    }
    // The check has already accepted each text. An option not given is skipped, so its optional
    // keeps what the caller put there.
    for (IntegerOption& option : m_integers)
        if (m_app->count(option.name) > 0)
            *option.into = ParseInt(option.text);
    return true;
}

} // namespace pendrake::host
