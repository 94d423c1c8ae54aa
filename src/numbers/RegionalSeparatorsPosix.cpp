#include "numbers/RegionalSeparators.h"

namespace vemra {

// POSIX keeps the separators in the locale of the process.
NumberSeparators RegionalSeparators() {
    return SeparatorsFromLocale();
}

}  // namespace vemra
