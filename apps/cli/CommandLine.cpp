// Declaring options, parsing a command line against them, and writing the usage.
#include "apps/cli/CommandLine.h"

#include <algorithm>
#include <utility>

namespace cli {

// Keeps a program's options in one table and drives both the parsing and the usage text from it.
// Flag, Value and Operand fill the table first; Parse then walks the arguments left to right,
// looks each option up with Find and hands its value to the callback declared with it. A
// callback's non-empty answer stops the walk and becomes error_, but callbacks that ran before it
// keep their effect.
CommandLine::CommandLine(std::string program, std::string synopsis)
    : program_(std::move(program)), synopsis_(std::move(synopsis)) {}

void CommandLine::Flag(const std::string& name, const std::string& help,
                       std::function<void()> take) {
    options_.push_back({name, "", help, std::move(take), nullptr});
}

void CommandLine::Value(const std::string& name, const std::string& valueName,
                        const std::string& help, Take take) {
    options_.push_back({name, valueName, help, nullptr, std::move(take)});
}

void CommandLine::Operand(const std::string& name, const std::string& help, Take take) {
    operandName_ = name;
    operandHelp_ = help;
    operand_ = std::move(take);
}

// Matches the whole word, so --seed=5 is not found; for a name declared twice the first entry
// wins. The pointer goes into options_ and is good only until another option is added.
const CommandLine::Option* CommandLine::Find(const std::string& name) const {
    for (const Option& o : options_) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

CommandLine::Outcome CommandLine::Parse(int argc, char** argv) {
    error_.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Outcome::Help;
        // A lone dash and an empty word count as operands, not options.
        const bool looksLikeOption = arg.size() > 1 && arg[0] == '-';
        if (!looksLikeOption) {
            if (!operand_) {
                error_ = "unexpected argument '" + arg + "'";
                return Outcome::Refused;
            }
            if (std::string problem = operand_(arg); !problem.empty()) {
                error_ = operandName_ + ": " + problem;
                return Outcome::Refused;
            }
            continue;
        }
        const Option* option = Find(arg);
        if (!option) {
            error_ = "unknown option " + arg;
            return Outcome::Refused;
        }
        if (option->flag) {
            option->flag();
            continue;
        }
        if (i + 1 >= argc) {
            error_ = arg + " needs a value (" + option->valueName + ")";
            return Outcome::Refused;
        }
        // Stepping i here keeps the value from being read as the next argument. It is taken even
        // with a leading dash, so --seed -5 reaches the seed's own check.
        const std::string value = argv[++i];
        if (value.empty()) {
            error_ = arg + ": needs a value (" + option->valueName + "), not an empty word";
            return Outcome::Refused;
        }
        if (std::string problem = option->value(value); !problem.empty()) {
            error_ = arg + ": " + problem;
            return Outcome::Refused;
        }
    }
    return Outcome::Run;
}

std::string CommandLine::Usage() const {
    std::string out = "usage: " + program_ + " " + synopsis_ + "\n";
    std::vector<std::pair<std::string, std::string>> lines;
    if (operand_) lines.emplace_back(operandName_, operandHelp_);
    for (const Option& o : options_) {
        lines.emplace_back(o.valueName.empty() ? o.name : o.name + " " + o.valueName, o.help);
    }
    lines.emplace_back("--help, -h", "print this help and exit");
    std::size_t width = 0;
    for (const auto& line : lines) width = std::max(width, line.first.size());
    for (const auto& [syntax, help] : lines) {
        // width is the longest syntax, so the padding is at least 2: with width 10, the 8
        // characters of --seed N get 4 spaces.
        out += "  " + syntax + std::string(width + 2 - syntax.size(), ' ') + help + "\n";
    }
    return out;
}

}  // namespace cli
