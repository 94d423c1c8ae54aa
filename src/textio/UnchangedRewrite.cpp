#include "textio/UnchangedRewrite.h"

#include <string>

#include "errors/IoError.h"
#include "errors/RunTimeError.h"

namespace vemra {

bool RewriteLeavesUnchanged(FileSystem& files, std::string_view name,
                            const std::function<void(TextFile& file)>& write) {
    TextFile file(files, std::string(name));
    file.OpenForComparing();
    try {
        write(file);
        return file.CloseComparing();
    } catch (const DiffersFromFile&) {
        return false;
    } catch (const RunTimeError& error) {
        // The file layer says "Invalid input" only for the read error of
        // read number; the errors of the operating system have texts of
        // their own.
        if (std::string_view(error.what()) == kInvalidInput) {
            return false;
        }
        throw;
    }
}

}  // namespace vemra
