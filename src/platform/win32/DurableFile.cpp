#include "DurableFile.h"

#include "WideText.h"

#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#include <windows.h>

namespace zelk::platform {

namespace {

constexpr std::size_t kDefaultBufferSize = 64 * 1024;
constexpr int kMaxNameTries = 100;
constexpr std::wstring_view kNameAlphabet =
    L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kSuffixLength = 8;
constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

[[noreturn]] void throwError(DWORD error, const std::string& what, const std::wstring& path) {
    throw std::system_error(SystemError(error), what + " '" + Narrow(path) + "'");
}

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

std::wstring folderOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return L".";
    // "C:\name" lies in "C:\", not in "C:".
    if (separator == 2 && path[1] == L':')
        return path.substr(0, 3);
    return path.substr(0, separator);
}

std::wstring nameOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::wstring joined(const std::wstring& folder, const std::wstring& name) {
    return !folder.empty() && isSeparator(folder.back()) ? folder + name : folder + L'\\' + name;
}

// The name the system gives the file, with the prefix that marks a long path taken off again.
std::wstring finalPathOf(HANDLE file) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            file, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(length + 1);
    }
    if (buffer.starts_with(kLongUncPrefix))
        return L"\\\\" + buffer.substr(kLongUncPrefix.size());
    if (buffer.starts_with(kLongPathPrefix))
        return buffer.substr(kLongPathPrefix.size());
    return buffer;
}

// The file that really holds the bytes: opening the path follows symbolic links and junctions
// to it. A path that names nothing yet is the target itself.
std::wstring resolveTarget(const std::string& path) {
    const std::wstring wide = Widen(path);
    if (wide.empty())
        throwError(ERROR_FILE_NOT_FOUND, "no file name given:", wide);
    const HANDLE file =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A link whose target is missing is there itself: its target cannot be told apart
        // from a typing error, so nothing is created in some other place.
        if ((error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) &&
            ::GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES)
            return wide;
        throwError(error, "cannot examine", wide);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    std::wstring target = known ? finalPathOf(file) : std::wstring();
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (!known || target.empty())
        throwError(error, "cannot examine", wide);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throwError(ERROR_DIRECTORY, "not a file name", wide);
    return target;
}

// The temporary file of a save of name is "." name "." and a random suffix.
std::wstring temporaryPrefix(const std::wstring& name) {
    return L"." + name + L".";
}

std::wstring randomSuffix() {
    static thread_local std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, kNameAlphabet.size() - 1);
    std::wstring suffix;
    for (std::size_t index = 0; index < kSuffixLength; ++index)
        suffix += kNameAlphabet[pick(source)];
    return suffix;
}

bool isTemporaryNameOf(std::wstring_view entry, const std::wstring& prefix) {
    if (entry.size() != prefix.size() + kSuffixLength || !entry.starts_with(prefix))
        return false;
    entry.remove_prefix(prefix.size());
    return entry.find_first_not_of(kNameAlphabet) == std::wstring_view::npos;
}

void writeAll(HANDLE file, const char* data, std::size_t size, const std::wstring& path) {
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr))
            throwError(::GetLastError(), "cannot write", path);
        data += written;
        size -= written;
    }
}

} // namespace

class DurableFileWriter::Impl {
public:
    Impl(const std::string& path, std::ptrdiff_t bufferSize)
        : target(resolveTarget(path)), folder(folderOf(target)) {
        if (nameOf(target).empty())
            throwError(ERROR_DIRECTORY, "not a file name", Widen(path));
        buffer.reserve(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : kDefaultBufferSize);
        // Opened without sharing: while this writer lives, no other save can open the file,
        // so none takes it for a leftover. DELETE lets the handle rename and remove it.
        for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
            temporary = joined(folder, temporaryPrefix(nameOf(target)) + randomSuffix());
            file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE)
                return;
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                throwError(error, "cannot create a temporary file beside", target);
        }
        throwError(ERROR_FILE_EXISTS, "cannot find a free temporary name beside", target);
    }

    ~Impl() {
        if (file == INVALID_HANDLE_VALUE)
            return;
        FILE_DISPOSITION_INFO removal{.DeleteFile = TRUE};
        const bool marked =
            ::SetFileInformationByHandle(file, FileDispositionInfo, &removal, sizeof removal);
        ::CloseHandle(file);
        if (!marked)
            ::DeleteFileW(temporary.c_str());
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void write(std::string_view bytes) {
        checkOpen();
        const std::size_t capacity = buffer.capacity();
        if (buffer.size() + bytes.size() > capacity)
            flush();
        if (bytes.size() >= capacity) {
            writeAll(file, bytes.data(), bytes.size(), temporary);
            return;
        }
        buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    }

    // The C library's rename refuses an existing target; renaming through the open handle
    // replaces it in one step, and the file stays unshared until it has its final name.
    void commit() {
        checkOpen();
        flush();
        if (!::FlushFileBuffers(file))
            throwError(::GetLastError(), "cannot sync", temporary);
        const std::size_t nameBytes = target.size() * sizeof(wchar_t);
        std::vector<std::byte> request(sizeof(FILE_RENAME_INFO) + nameBytes);
        auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(request.data());
        rename->ReplaceIfExists = TRUE;
        rename->RootDirectory = nullptr;
        rename->FileNameLength = static_cast<DWORD>(nameBytes);
        std::memcpy(rename->FileName, target.data(), nameBytes);
        if (!::SetFileInformationByHandle(file, FileRenameInfo, rename,
                                          static_cast<DWORD>(request.size())))
            throwError(::GetLastError(), "cannot replace", target);
        ::CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
        removeLeftovers();
    }

private:
    void checkOpen() const {
        if (file == INVALID_HANDLE_VALUE)
            throwError(ERROR_INVALID_HANDLE, "already committed", target);
    }

    void flush() {
        writeAll(file, buffer.data(), buffer.size(), temporary);
        buffer.clear();
    }

    // A save killed before its rename leaves its temporary file. Every file of this target's
    // temporary-name pattern that no writer holds open is such a leftover: a writer's own file
    // cannot be removed while it lives. Removing them is tidying up: a failure loses nothing.
    void removeLeftovers() const {
        const std::wstring prefix = temporaryPrefix(nameOf(target));
        WIN32_FIND_DATAW entry{};
        const HANDLE search =
            ::FindFirstFileExW(joined(folder, prefix + L"*").c_str(), FindExInfoBasic, &entry,
                               FindExSearchNameMatch, nullptr, 0);
        if (search == INVALID_HANDLE_VALUE)
            return;
        do {
            const DWORD kinds = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
            if ((entry.dwFileAttributes & kinds) == 0 && isTemporaryNameOf(entry.cFileName, prefix))
                ::DeleteFileW(joined(folder, entry.cFileName).c_str());
        } while (::FindNextFileW(search, &entry));
        ::FindClose(search);
    }

    std::wstring target;
    std::wstring folder;
    std::wstring temporary;
    std::vector<char> buffer;
    HANDLE file = INVALID_HANDLE_VALUE;
};

DurableFileWriter::DurableFileWriter(const std::string& path, std::ptrdiff_t bufferSize)
    : impl_(std::make_unique<Impl>(path, bufferSize)) {}

DurableFileWriter::~DurableFileWriter() = default;

void DurableFileWriter::Write(std::string_view bytes) {
    impl_->write(bytes);
}

void DurableFileWriter::Commit() {
    impl_->commit();
}

} // namespace zelk::platform
