#pragma once

// One registry root's file in the prefix: its parsed contents, kept while the file is
// unchanged on disk, and the locked read-modify-write that every change goes through.

#include "platform/fs/FileIdentity.h"
#include "platform/base/WinTypes.h"
#include "platform/storage/RegistryDocument.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>

namespace pendrake::storage {

class RegistryStore {
public:
    // The store of a kept root; nullptr for any other handle.
    static RegistryStore* For(HKEY root);

    std::filesystem::path FilePath() const;
    // The current contents; nullptr with the error when the file cannot be read.
    std::shared_ptr<const RegistryDocument> Read(LONG& error);

    // Applies `change` to the file's contents as read under the lock and writes the result
    // when the change says it changed anything. The change answers ERROR_SUCCESS or the error
    // to report, in which case nothing is written.
    using Change = std::function<LONG(RegistryDocument& document, bool& changed)>;
    LONG Modify(const Change& change);

    using FileIdentity = fs::FileIdentity;

private:
    RegistryStore(std::string rootName, std::string fileName);

    struct Cached {
        std::string path;
        FileIdentity identity;
        bool racy = false;
        std::string bytes;
        std::shared_ptr<const RegistryDocument> document;
    };

    // `racy`: the identity alone does not prove the bytes unchanged (see MayChangeUnseen).
    void Remember(const std::filesystem::path& path, const FileIdentity& identity, bool racy,
                  std::string bytes, std::shared_ptr<const RegistryDocument> document);

    std::string m_rootName;
    std::string m_fileName;
    std::mutex m_mutex;
    Cached m_cached;
};

} // namespace pendrake::storage
