// Registers the files carried inside the program under their relative names.
#include "frame/app.h"
#include "frame/embedded_files.h"
#include "platform/platform.h"

void registerEmbeddedFiles() {
    for (size_t i = 0; i < embeddedFileCount; ++i) {
        const EmbeddedFile& file = embeddedFiles[i];
        plat::registerEmbedded(file.name, file.data, file.size);
    }
}
