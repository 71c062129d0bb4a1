// The desktop program's command line (DesktopOptions.h).
#include "apps/desktop/DesktopOptions.h"

// Joins the shared options and the desktop's own in one CommandLine, whose callbacks write into
// options during Parse; the defaults passed here are only wording for the usage.
cli::CommandLine DesktopCommandLine(DesktopOptions& options) {
    cli::CommandLine line("concentric", "[options]");
    cli::AddSharedOptions(
        line, options.shared,
        {"from the clock", "from the locale", "$XDG_DATA_HOME/org.concentric.game",
         "$CONCENTRIC_ASSETS, the installed ones, the source's", "portrait 9:16, up to 576x1024"});
    line.Flag("--modes", "open the mode selection on the first frame",
              [&options] { options.modes = true; });
    line.Value("--record", "FILE",
               "write the session as a recording the headless runner replays "
               "(docs/headless-script.md)",
               [&options](const std::string& v) {
                   options.record = v;
                   // Only the place is checked; DesktopSession's constructor opens and empties the
                   // file, so parsing alone leaves an earlier recording intact.
                   return cli::CheckOutputFile(v);
               });
    line.Flag("--version", "print the version and exit", [&options] { options.version = true; });
    return line;
}
