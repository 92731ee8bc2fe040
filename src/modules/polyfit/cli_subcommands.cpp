// The subcommands that the polynomial fit module brings to statmod. The fit itself is the host's,
// so the module has no run on the shared runner; explain-fit explains the outputs of a fit's
// record.
#include "modules/polyfit/cli_explain_fit.h"

namespace statmod_cli {

void PolyfitSubcommands(CLI::App& app, CommandList& commands) {
  AddExplainFitCommand(app, commands);
}

}  // namespace statmod_cli
