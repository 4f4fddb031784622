#include "app/WindowFrontEnd.h"

namespace rg {

int WindowFrontEnd::Run(const PlayOptions&) {
    return 1;
}

}  // namespace rg
