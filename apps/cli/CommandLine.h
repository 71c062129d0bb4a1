// CommandLine: a program's command line as a table of options that check their own values.
#pragma once
// A program's command line as a table of options: each option reads and checks its own value as
// it is parsed, so a bad value is refused before the program opens anything, and the usage is
// written from the same table.

#include <functional>
#include <string>
#include <vector>

namespace cli {

class CommandLine {
  public:
    // Answers what is wrong with a value, or "" when the value was taken.
    using Take = std::function<std::string(const std::string& value)>;

    CommandLine(std::string program, std::string synopsis);

    // An option without a value.
    void Flag(const std::string& name, const std::string& help, std::function<void()> take);
    // An option with a value, written `name VALUE_NAME` in the usage.
    void Value(const std::string& name, const std::string& valueName, const std::string& help,
               Take take);
    // The words that are no option, with the usage's line for them.
    void Operand(const std::string& name, const std::string& help, Take take);

    enum class Outcome { Run, Help, Refused };
    // --help and -h give Help; anything wrong gives Refused with Error() set.
    Outcome Parse(int argc, char** argv);

    // One line naming the option and the reason.
    const std::string& Error() const { return error_; }
    std::string Usage() const;
    const std::string& Program() const { return program_; }

  private:
    struct Option {
        std::string name;
        std::string valueName;  // empty: a flag
        std::string help;
        std::function<void()> flag;
        Take value;
    };
    const Option* Find(const std::string& name) const;

    std::string program_;
    std::string synopsis_;
    std::vector<Option> options_;
    std::string operandName_;
    std::string operandHelp_;
    Take operand_;
    std::string error_;
};

}  // namespace cli
