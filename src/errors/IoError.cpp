#include "errors/IoError.h"

#include <cerrno>
#include <cstdio>

#include "errors/NativeError.h"
#include "errors/RunTimeError.h"

namespace vemra {

namespace {

std::string UnknownRunTimeError(int code) {
    char text[48];
    std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", code);
    return text;
}

std::string Quoted(std::string_view prefix, std::string_view name) {
    std::string text(prefix);
    text += '"';
    text += name;
    text += '"';
    return text;
}

}  // namespace

std::string OsErrorMessage(int error) {
    switch (error) {
        case ENOENT:
            return std::string(kFileNotFound);
        case ENOTDIR:
        case EINVAL:
        case ENAMETOOLONG:
            return std::string(kInvalidFilename);
        case EMFILE:
        case ENFILE:
            return std::string(kTooManyOpenFiles);
        case EACCES:
        case EPERM:
        case EROFS:
        case EBUSY:
        case ETXTBSY:
        case EISDIR:
        case EAGAIN:
            return std::string(kAccessDenied);
        case EBADF:
            return std::string(kInvalidFileHandle);
        case ENOSPC:
#ifdef EDQUOT  // Windows has no disk quotas in errno
        case EDQUOT:
#endif
        case EFBIG:
            return std::string(kDiskFull);
        default:
            return UnknownRunTimeError(error >= kNativeErrorBase ? error - kNativeErrorBase
                                                                 : error);
    }
}

std::string IoFailureMessage(IoFailure failure) {
    switch (failure) {
        case IoFailure::FileNotOpen:
            return std::string(kFileNotOpen);
        case IoFailure::NotOpenForInput:
            return UnknownRunTimeError(104);
        case IoFailure::NotOpenForOutput:
            return std::string(kFileNotOpenForOutput);
        case IoFailure::InvalidInput:
            return std::string(kInvalidInput);
        case IoFailure::ShortWrite:
            return std::string(kDiskFull);
    }
    return UnknownRunTimeError(0);
}

void ThrowOsError(int error) {
    throw RunTimeError(OsErrorMessage(error));
}

void ThrowIoFailure(IoFailure failure) {
    throw RunTimeError(IoFailureMessage(failure));
}

std::string UnableToOpenFileMessage(std::string_view name) {
    return Quoted("Unable to open file ", name);
}

std::string UnableToCreateFileMessage(std::string_view name) {
    return Quoted("Unable to create file ", name);
}

std::string UnableToWriteToFileMessage(std::string_view name) {
    return Quoted("Unable to write to file ", name);
}

}  // namespace vemra
