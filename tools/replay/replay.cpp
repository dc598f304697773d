#include "replay.h"

namespace velmira {

int RunReplay(std::istream&, std::ostream&, std::ostream&) { return 0; }

}  // namespace velmira
