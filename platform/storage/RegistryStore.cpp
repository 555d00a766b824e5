// One registry root's file: its parsed contents, kept, and the locked read-modify-write.

#include "platform/storage/RegistryStore.h"

#include "platform/fs/WinPath.h"
#include "platform/storage/AtomicFile.h"
#include "platform/fs/FileIdentity.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrake::storage {

using pendrake::fs::FileIdentity;
using pendrake::fs::IdentityOf;
using pendrake::fs::MayChangeUnseen;
using pendrake::fs::ReadResult;
using pendrake::fs::ReadWithIdentity;
using pendrake::fs::StampClockNow;
namespace {

// A registry file beyond this is not read: it cannot be one the store wrote for the host's
// few keys, and reading it whole would only exhaust memory.
constexpr std::uintmax_t kMaxFileSize = 64 * 1024 * 1024;
LONG ErrorFromErrno(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case ENOMEM:
    case EFBIG:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_WRITE_FAULT;
    }
}

// Windows refuses to change a read-only file whoever asks; the permission bits are checked
// directly because a process with root rights would pass access(2).
bool IsWriteProtected(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    if ((st.st_mode & S_IWUSR) == 0)
        return true;
    return ::access(path.c_str(), W_OK) != 0;
}

// A store file that someone besides its owner may read, or a link that may name such a file.
bool IsOpenToOthers(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISLNK(st.st_mode) || (st.st_mode & 077) != 0;
}

LONG ErrorOf(ReadResult result) {
    return result == ReadResult::TooLarge ? ERROR_NOT_ENOUGH_MEMORY : ERROR_ACCESS_DENIED;
}

} // namespace

RegistryStore::RegistryStore(std::string rootName, std::string fileName)
    : m_rootName(std::move(rootName)), m_fileName(std::move(fileName)) {}

RegistryStore* RegistryStore::For(HKEY root) {
    static RegistryStore machine("HKEY_LOCAL_MACHINE", "machine.reg");
    static RegistryStore user("HKEY_CURRENT_USER", "user.reg");
    if (root == HKEY_LOCAL_MACHINE)
        return &machine;
    if (root == HKEY_CURRENT_USER)
        return &user;
    return nullptr;
}

std::filesystem::path RegistryStore::FilePath() const {
    return fs::PrefixDir() / m_fileName;
}

void RegistryStore::Remember(const std::filesystem::path& path, const FileIdentity& identity,
                             bool racy, std::string bytes,
                             std::shared_ptr<const RegistryDocument> document) {
    m_cached.path = path.string();
    m_cached.identity = identity;
    m_cached.racy = racy;
    m_cached.bytes = std::move(bytes);
    m_cached.document = std::move(document);
}

std::shared_ptr<const RegistryDocument> RegistryStore::Read(LONG& error) {
    const std::lock_guard guard(m_mutex);
    error = ERROR_SUCCESS;
    const std::filesystem::path path = FilePath();
    const bool samePath = m_cached.document && m_cached.path == path.string();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT)
        return std::make_shared<const RegistryDocument>(m_rootName);
    if (samePath && IdentityOf(st) == m_cached.identity && !m_cached.racy)
        return m_cached.document;

    std::string bytes;
    FileIdentity identity;
    const std::int64_t observedAt = StampClockNow();
    const ReadResult result = ReadWithIdentity(path, bytes, identity, kMaxFileSize);
    if (result == ReadResult::Missing)
        return std::make_shared<const RegistryDocument>(m_rootName);
    if (result != ReadResult::Read) {
        error = ErrorOf(result);
        return nullptr;
    }
    if (samePath && identity == m_cached.identity && bytes == m_cached.bytes) {
        m_cached.racy = MayChangeUnseen(identity, observedAt);
        return m_cached.document;
    }
    auto document =
        std::make_shared<const RegistryDocument>(RegistryDocument::Parse(m_rootName, bytes));
    Remember(path, identity, MayChangeUnseen(identity, observedAt), std::move(bytes), document);
    return document;
}

LONG RegistryStore::Modify(const Change& change) {
    const std::lock_guard guard(m_mutex);
    const std::filesystem::path path = FilePath();
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return ErrorFromErrno(ec.value());
    }
    // Checked before the lock so that a read-only store is not touched at all.
    if (IsWriteProtected(folder) || IsWriteProtected(path))
        return ERROR_ACCESS_DENIED;
    // Nor is one that is not a regular file: no lock file is made beside a FIFO or device.
    if (!DescribeUnusableFile(path).empty())
        return ERROR_ACCESS_DENIED;
    const FileLock lock(path);
    if (!lock.locked())
        return ERROR_ACCESS_DENIED;

    // What another process wrote since our last look counts: always start from the file.
    std::string bytes;
    FileIdentity identity;
    const ReadResult result = ReadWithIdentity(path, bytes, identity, kMaxFileSize);
    if (result != ReadResult::Read && result != ReadResult::Missing)
        return ErrorOf(result);
    RegistryDocument document = RegistryDocument::Parse(m_rootName, bytes);
    bool changed = false;
    const LONG outcome = change(document, changed);
    // A change that leaves the text as it was still closes a store others may read: the
    // password's stored form in it is its owner's alone.
    if (outcome != ERROR_SUCCESS || (!changed && !IsOpenToOthers(path)))
        return outcome;

    std::string text = document.Serialize();
    if (text.size() > static_cast<std::size_t>(kMaxFileSize))
        return ERROR_NOT_ENOUGH_MEMORY;
    // The file holds the e-mail password's stored form: never readable by anyone else, even
    // when an earlier copy (or the file a link named) was.
    if (!ReplaceFileContents(path, text, ec, 0600, 0600, SymbolicLinks::Replace))
        return ErrorFromErrno(ec.value());
    // The stat after the replacement may already show another writer's file: the next read
    // compares the bytes once.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        Remember(path, IdentityOf(st), true, std::move(text),
                 std::make_shared<const RegistryDocument>(std::move(document)));
    return ERROR_SUCCESS;
}

} // namespace pendrake::storage
