// The per-user registry: the store of the file's tree shared by every call, and the
// key operations on it.
//
// What is where: the configuration folder and the file's signature; the lock file; the
// store (reads, writes, batches, reloading a file another process changed); key paths;
// status texts; batches; the key operations.
#include "zregistry/Registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "RegistryFile.h"
#include "RegistryTree.h"

namespace ZRegistry {

namespace {

std::string configFolder()
{
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.config";
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return std::string(entry->pw_dir) + "/.config";
    return "/tmp/.config-" + std::to_string(::getuid());
}

// What identifies one version of the file: a rewrite makes a new inode.
struct FileSignature {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};

    bool operator==(const FileSignature& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileSignature signatureOf(const std::string& path)
{
    FileSignature signature;
    struct stat info;
    if (::stat(path.c_str(), &info) == 0) {
        signature.exists = true;
        signature.device = info.st_dev;
        signature.inode = info.st_ino;
        signature.size = info.st_size;
        signature.modified = info.st_mtim;
    }
    return signature;
}

std::string readWholeFile(const std::string& path)
{
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, size_t(got));
    }
    ::close(fd);
    return text;
}

// Holds an exclusive advisory lock on the registry's lock file, so that the
// read-modify-write of one process does not interleave with another's.
class FileLock {
public:
    explicit FileLock(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (fd_ < 0)
            return;
        int result;
        while ((result = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {}
        if (result != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether the lock is held.
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// A change made while the process's changes are held (holdChanges): what it did, so
// that it can be made again on the file as it is when they are written.
struct HeldChange {
    enum class Kind { CreateKey, DeleteTree, SetValue, DeleteValue } kind;
    std::string keyPath; // the key the call was made on
    std::string name;    // the sub-path (CreateKey, DeleteTree) or the value's name
    ValueType type = ValueType::DWord;
    uint32_t number = 0;
    std::string text;
};

class RegistryStore {
public:
    static RegistryStore& instance()
    {
        static RegistryStore* store = new RegistryStore; // used until the process ends
        return *store;
    }

    std::string filePath()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return currentPath();
    }

    Status read(const std::function<Status(RegistryNode& root)>& query)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        refresh();
        return query(root_);
    }

    // `change` sets `changed` when it modified the tree; only then is the file written
    // (inside a batch, when the batch ends).
    Status write(const std::function<Status(RegistryNode& root, bool& changed)>& change)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (inMemoryOnly_)
            return changeInMemory(change);
        if (batchDepth_ > 0)
            return writeInBatch(change);
        refresh();
        // When the folder cannot be made, the write below fails and reports it; a change
        // that turns out to change nothing (creating an existing key) still succeeds.
        makePrivateFolders(path_.substr(0, path_.rfind('/')));
        FileLock lock(path_ + ".lock");
        refresh();
        bool changed = false;
        const Status status = change(root_, changed);
        if (status != Status::Ok || !changed)
            return status;
        // Without the lock another process's write could interleave and one of the
        // changes would be lost.
        if (!lock.held())
            return dropChanges();
        return saveFile();
    }

    void keepChangesInMemory()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        inMemoryOnly_ = true;
        holding_ = false;
        held_.clear();
    }

    void holdChanges()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (inMemoryOnly_)
            return; // kept in memory for good, or held already
        inMemoryOnly_ = true;
        holding_ = true;
    }

    // Notes a change made while the changes are held, to be made again on the file.
    void noteHeld(HeldChange change)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (holding_)
            held_.push_back(std::move(change));
    }

    // Ends the holding: the tree is the file's again, and the held changes to make on it.
    std::vector<HeldChange> releaseHeld()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        std::vector<HeldChange> held;
        if (!holding_)
            return held;
        holding_ = false;
        inMemoryOnly_ = false;
        dirty_ = false;
        loaded_ = false;
        held.swap(held_);
        return held;
    }

    void beginBatch()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        ++batchDepth_;
    }

    // Closes one batch; the last one writes what the batches changed and lets other
    // processes write again.
    Status endBatch()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (batchDepth_ == 0 || --batchDepth_ > 0 || inMemoryOnly_)
            return Status::Ok;
        const Status status = dirty_ ? saveFile() : Status::Ok;
        dirty_ = false;
        batchLock_.reset();
        return status;
    }

private:
    // While a batch is open, the lock file is held from the first change to the end of
    // the batch, so that the tree in memory stays the file's plus this process's changes.
    Status writeInBatch(const std::function<Status(RegistryNode& root, bool& changed)>& change)
    {
        if (!batchLock_ || !batchLock_->held()) {
            refresh();
            makePrivateFolders(path_.substr(0, path_.rfind('/')));
            batchLock_ = std::make_unique<FileLock>(path_ + ".lock");
            refresh();
        }
        bool changed = false;
        const Status status = change(root_, changed);
        if (status != Status::Ok || !changed)
            return status;
        if (!batchLock_->held())
            return dropChanges(); // no earlier change of the batch is pending without the lock
        dirty_ = true;
        return Status::Ok;
    }

    // The change made to the tree alone: the file is read, never written, and the tree
    // keeps the process's changes from then on.
    Status changeInMemory(const std::function<Status(RegistryNode& root, bool& changed)>& change)
    {
        refresh();
        bool changed = false;
        const Status status = change(root_, changed);
        if (status == Status::Ok && changed)
            dirty_ = true;
        return status;
    }

    Status saveFile()
    {
        if (writeFileAtomically(path_, serializeRegistry(root_), 0600) != 0)
            return dropChanges();
        signature_ = signatureOf(path_);
        return Status::Ok;
    }

    // The tree holds changes the file lacks: read the file again.
    Status dropChanges()
    {
        loaded_ = false;
        return Status::WriteFailed;
    }

    std::string currentPath() const { return configFolder() + "/zregistry/user.reg"; }

    void refresh()
    {
        if (dirty_)
            return; // the batch's lock keeps other writers out until it is saved
        const std::string path = currentPath();
        if (path != path_) {
            path_ = path;
            loaded_ = false;
        }
        const FileSignature signature = signatureOf(path_);
        if (loaded_ && signature == signature_)
            return;
        root_ = RegistryNode();
        if (signature.exists)
            parseRegistry(readWholeFile(path_), root_);
        signature_ = signature;
        loaded_ = true;
    }

    std::mutex mutex_;
    std::string path_;
    bool loaded_ = false;
    FileSignature signature_;
    RegistryNode root_;
    uint32_t batchDepth_ = 0;
    bool dirty_ = false;
    bool inMemoryOnly_ = false;
    bool holding_ = false;
    std::vector<HeldChange> held_;
    std::unique_ptr<FileLock> batchLock_;
};

// The levels below the root of a key's path.
size_t keyDepth(const std::string& path)
{
    return path.empty() ? 0 : size_t(std::count(path.begin(), path.end(), '\\')) + 1;
}

RegistryNode* resolve(RegistryNode& root, const std::string& path)
{
    std::vector<std::string_view> components;
    if (!splitKeyPath(path, components))
        return nullptr;
    RegistryNode* node = &root;
    for (const std::string_view component : components) {
        node = node->child(component);
        if (!node)
            return nullptr;
    }
    return node;
}

// Runs `reader` on the key at path under the store's read lock; KeyDeleted when the
// key is gone.
template <class Reader>
Status readKey(const std::string& path, Reader reader)
{
    return RegistryStore::instance().read([&](RegistryNode& root) {
        RegistryNode* node = resolve(root, path);
        return node ? reader(node) : Status::KeyDeleted;
    });
}

// The same for `change` under the write lock: it sets `changed` when the file is to
// be written again.
template <class Change>
Status changeKey(const std::string& path, Change change)
{
    return RegistryStore::instance().write([&](RegistryNode& root, bool& changed) {
        RegistryNode* node = resolve(root, path);
        return node ? change(node, changed) : Status::KeyDeleted;
    });
}

// Reads one value of the key at path: the reader sees the value when both exist.
template <class Reader>
Status readValue(const std::string& path, std::string_view valueName, Reader reader)
{
    return readKey(path, [&](RegistryNode* node) {
        const RegistryValue* value = node->value(valueName);
        return value ? reader(*value) : Status::NotFound;
    });
}

// Writes one value of the key at path (a DWord's text empty, a string's number 0);
// the same value again needs no write.
Status writeValue(const std::string& path, std::string_view valueName, ValueType type, uint32_t number,
                  std::string_view text)
{
    if (!validValueName(valueName))
        return Status::InvalidName;
    RegistryStore::instance().noteHeld(
        {HeldChange::Kind::SetValue, path, std::string(valueName), type, number, std::string(text)});
    return changeKey(path, [&](RegistryNode* node, bool& changed) {
        if (const RegistryValue* old = node->value(valueName);
            old && old->type == type && (type == ValueType::DWord ? old->dword == number : old->text == text))
            return Status::Ok;
        RegistryValue& value = node->setValue(valueName);
        value.type = type;
        value.dword = number;
        value.text = std::string(text);
        changed = true;
        return Status::Ok;
    });
}

} // namespace

const char* statusText(Status status)
{
    switch (status) {
    case Status::Ok:
        return "The operation completed successfully.";
    case Status::NotFound:
        return "The system cannot find the file specified.";
    case Status::KeyDeleted:
        return "Illegal operation attempted on a registry key that has been marked for deletion.";
    case Status::WrongType:
        return "The registry value has another type.";
    case Status::InvalidName:
        return "The parameter is incorrect.";
    case Status::NoMoreItems:
        return "No more data is available.";
    case Status::WriteFailed:
        return "An I/O operation initiated by the registry failed unrecoverably. The registry could not write out "
               "the file that contains the registry.";
    }
    return "Unknown registry status.";
}

void keepChangesInMemory()
{
    RegistryStore::instance().keepChangesInMemory();
}

void holdChanges()
{
    RegistryStore::instance().holdChanges();
}

Status writeHeldChanges()
{
    const std::vector<HeldChange> held = RegistryStore::instance().releaseHeld();
    if (held.empty())
        return Status::Ok;
    // Made again through the keys, on the file as it is now, in one write; a change
    // whose key has gone since (another process deleted it) is left out.
    Batch batch;
    for (const HeldChange& change : held) {
        Key key;
        if (!change.keyPath.empty() && Key().open(change.keyPath, key) != Status::Ok)
            continue;
        Key made;
        switch (change.kind) {
        case HeldChange::Kind::CreateKey:
            key.create(change.name, made);
            break;
        case HeldChange::Kind::DeleteTree:
            key.deleteTree(change.name);
            break;
        case HeldChange::Kind::SetValue:
            if (change.type == ValueType::DWord)
                key.setDWord(change.name, change.number);
            else
                key.setString(change.name, change.text);
            break;
        case HeldChange::Kind::DeleteValue:
            key.deleteValue(change.name);
            break;
        }
    }
    return batch.commit();
}

Batch::Batch()
{
    RegistryStore::instance().beginBatch();
}

Batch::~Batch()
{
    commit();
}

Status Batch::commit()
{
    if (!open_)
        return Status::Ok;
    open_ = false;
    return RegistryStore::instance().endBatch();
}

std::string registryFilePath()
{
    return RegistryStore::instance().filePath();
}

std::string Key::name() const
{
    const size_t slash = path_.rfind('\\');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

Status Key::open(std::string_view subPath, Key& out) const
{
    return readKey(path_, [&](RegistryNode* node) {
        std::vector<std::string_view> components;
        if (!splitKeyPath(subPath, components))
            return Status::InvalidName;
        std::string path = path_;
        for (const std::string_view component : components) {
            node = node->child(component);
            if (!node)
                return Status::NotFound;
            path = joinKeyPath(path, node->name);
        }
        out = Key(std::move(path));
        return Status::Ok;
    });
}

Status Key::create(std::string_view subPath, Key& out, bool* existed) const
{
    RegistryStore::instance().noteHeld(
        {HeldChange::Kind::CreateKey, path_, std::string(subPath), ValueType::DWord, 0, {}});
    return changeKey(path_, [&](RegistryNode* node, bool& changed) {
        std::vector<std::string_view> components;
        if (!splitKeyPath(subPath, components) || keyDepth(path_) + components.size() > maxKeyDepth)
            return Status::InvalidName;
        std::string path = path_;
        bool found = true;
        for (const std::string_view component : components) {
            RegistryNode* next = node->child(component);
            found = next != nullptr;
            if (!next) {
                next = &node->addChild(component);
                changed = true;
            }
            node = next;
            path = joinKeyPath(path, node->name);
        }
        if (existed)
            *existed = found;
        out = Key(std::move(path));
        return Status::Ok;
    });
}

Status Key::deleteTree(std::string_view subPath) const
{
    RegistryStore::instance().noteHeld(
        {HeldChange::Kind::DeleteTree, path_, std::string(subPath), ValueType::DWord, 0, {}});
    return changeKey(path_, [&](RegistryNode* node, bool& changed) {
        std::vector<std::string_view> components;
        if (!splitKeyPath(subPath, components) || components.empty())
            return Status::InvalidName;
        for (size_t i = 0; i + 1 < components.size(); ++i) {
            node = node->child(components[i]);
            if (!node)
                return Status::NotFound;
        }
        if (node->children.erase(foldName(components.back())) == 0)
            return Status::NotFound;
        changed = true;
        return Status::Ok;
    });
}

Status Key::valueType(std::string_view valueName, ValueType& type) const
{
    return readValue(path_, valueName, [&](const RegistryValue& value) {
        type = value.type;
        return Status::Ok;
    });
}

Status Key::getDWord(std::string_view valueName, uint32_t& out) const
{
    return readValue(path_, valueName, [&](const RegistryValue& value) {
        if (value.type != ValueType::DWord)
            return Status::WrongType;
        out = value.dword;
        return Status::Ok;
    });
}

Status Key::getString(std::string_view valueName, std::string& out) const
{
    return readValue(path_, valueName, [&](const RegistryValue& value) {
        if (value.type != ValueType::String)
            return Status::WrongType;
        out = value.text;
        return Status::Ok;
    });
}

Status Key::setDWord(std::string_view valueName, uint32_t number) const
{
    return writeValue(path_, valueName, ValueType::DWord, number, {});
}

Status Key::setString(std::string_view valueName, std::string_view text) const
{
    return writeValue(path_, valueName, ValueType::String, 0, text);
}

Status Key::deleteValue(std::string_view valueName) const
{
    RegistryStore::instance().noteHeld(
        {HeldChange::Kind::DeleteValue, path_, std::string(valueName), ValueType::DWord, 0, {}});
    return changeKey(path_, [&](RegistryNode* node, bool& changed) {
        if (!node->removeValue(valueName))
            return Status::NotFound;
        changed = true;
        return Status::Ok;
    });
}

Status Key::enumSubKey(uint32_t index, std::string& out) const
{
    return readKey(path_, [&](RegistryNode* node) {
        if (index >= node->children.size())
            return Status::NoMoreItems;
        auto child = node->children.begin();
        std::advance(child, index);
        out = child->second->name;
        return Status::Ok;
    });
}

Status Key::enumValue(uint32_t index, std::string& out, ValueType* type) const
{
    return readKey(path_, [&](RegistryNode* node) {
        if (index >= node->values.size())
            return Status::NoMoreItems;
        out = node->values[index].name;
        if (type)
            *type = node->values[index].type;
        return Status::Ok;
    });
}

} // namespace ZRegistry
