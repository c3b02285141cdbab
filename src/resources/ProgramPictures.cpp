#include "ProgramPictures.h"

#include <QtGlobal>

// The resources may sit in a static library; naming their initialiser here keeps the linker
// from dropping them from the program. Qt's macro must be used outside any namespace.
void RegisterProgramPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(zelk);
        return true;
    }();
    static_cast<void>(registered);
}
