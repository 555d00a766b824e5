// A command's options read with CLI11 and refused in the program's words.

#include "tools/pendrake-host/CommandOptions.h"

#include "tools/pendrake-host/CommandLine.h"

#include <CLI/CLI.hpp>

namespace pendrake::host {

CommandOptions::CommandOptions(const char* unknownWord)
    : m_app(std::make_unique<CLI::App>()), m_unknownWord(unknownWord) {
    m_app->set_help_flag();
    m_app->allow_extras();
}

CommandOptions::~CommandOptions() = default;

CommandOptions& CommandOptions::Text(const char* name, std::optional<std::string>& into) {
    m_app
        ->add_option_function<std::string>(name,
                                           [&into](const std::string& value) { into = value; })
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    return *this;
}

CommandOptions& CommandOptions::Integer(const char* name, std::optional<int>& into) {
    IntegerOption& option = m_integers.emplace_back(IntegerOption{name, {}, &into});
    m_app->add_option(name, option.text)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->check([name = option.name](const std::string& value) {
            return ParseInt(value) ? std::string()
                                   : "'" + name + "' takes a 32-bit integer, not '" + value + "'";
        });
    return *this;
}

CommandOptions& CommandOptions::Flag(const char* name, bool& into) {
    m_app->add_flag(name, into);
    return *this;
}

CommandOptions& CommandOptions::Positionals(std::vector<std::string>& into) {
    m_app->add_option("arguments", into);
    return *this;
}

bool CommandOptions::Parse(const Arguments& args, std::string& problem) {
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 reads last first
        m_app->parse(reversed);
    } catch (const CLI::ValidationError& error) {
        // "--from: '--from' takes a 32-bit integer, not 'ten'": the words after the name.
        const std::string message = error.what();
        const std::size_t colon = message.find(": ");
        problem = colon == std::string::npos ? message : message.substr(colon + 2);
        return false;
    } catch (const CLI::ParseError& error) {
        const std::string message = error.what();
        problem = "'" + message.substr(0, message.find(':')) + "' needs a value";
        return false;
    }
    if (const std::vector<std::string> unknown = m_app->remaining(); !unknown.empty()) {
        problem = "unknown " + m_unknownWord + " '" + unknown.front() + "'";
        return false;
    }
    for (IntegerOption& option : m_integers)
        if (m_app->count(option.name) > 0)
            *option.into = ParseInt(option.text);
    return true;
}

} // namespace pendrake::host
