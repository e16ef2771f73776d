#pragma once
// Files in memory that remember what a power cut would keep: file data only once synced, folder changes
// (new names, links, renames, removals) in the order made, all of them once the folder is synced. Any
// step of a save can be made to fail, or to cut the run short there, and a sync can be made to lie.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "storage/FileSystem.h"

namespace wr {

class MemoryFileSystem : public IFileSystem {
public:
    enum class Fault { None, Fail, Cut, LyingSync };

    /// The fault strikes the step-th change (counted from 0 since the last ResetSteps).
    void Strike(Fault strike, int step) {
        fault = strike;
        faultStep = step;
    }
    void ResetSteps() {
        steps.clear();
        cut = false;
        fault = Fault::None;
    }
    /// The names of the changes made since ResetSteps: "create", "write", "sync", "link", "rename", ...
    const std::vector<std::string>& Steps() const { return steps; }
    /// Folder changes made since the last folder sync, which a power cut may keep any first part of.
    std::size_t UnsyncedFolderChanges() const { return pending.size(); }

    /// The files as they would be found after a power cut now that kept the first `kept` unsynced folder
    /// changes; file data not synced is lost.
    MemoryFileSystem AfterPowerCut(std::size_t keptChanges) const {
        MemoryFileSystem after;
        after.folders = folders;
        auto kept = durable;
        for (std::size_t i = 0; i < keptChanges && i < pending.size(); ++i)
            Apply(kept, pending[i]);
        std::map<const Inode*, std::shared_ptr<Inode>> copies;  // links stay links
        for (const auto& [name, inode] : kept) {
            auto& copy = copies[inode.get()];
            if (!copy)
                copy = std::make_shared<Inode>(Inode{inode->synced, inode->synced, inode->permissions});
            after.entries[name] = copy;
        }
        after.durable = after.entries;
        return after;
    }

    void Put(const Path& path, const std::string& data) {
        auto inode = std::make_shared<Inode>();
        inode->data = inode->synced = data;
        entries[path.string()] = inode;
        durable[path.string()] = inode;
    }
    std::optional<std::string> Get(const Path& path) const {
        auto found = entries.find(path.string());
        return found == entries.end() ? std::nullopt : std::optional(found->second->data);
    }
    void FailReads(std::error_code error) { readError = error; }

    Path Resolve(const Path& path, std::error_code&) override { return path; }
    FileKind KindOf(const Path& path, std::error_code&) override {
        if (entries.contains(path.string()))
            return FileKind::Regular;
        return folders.contains(path.string()) ? FileKind::Folder : FileKind::Missing;
    }
    std::filesystem::perms PermissionsOf(const Path& path, std::error_code& error) override {
        auto found = entries.find(path.string());
        if (found == entries.end())
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        return found == entries.end() ? std::filesystem::perms::unknown : found->second->permissions;
    }
    std::optional<std::string> Read(const Path& path, std::size_t maxBytes, std::error_code& error) override {
        auto data = Get(path);
        if (readError)
            error = readError;
        else if (!data)
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        else if (data->size() > maxBytes)
            error = std::make_error_code(std::errc::file_too_large);
        return error ? std::nullopt : data;
    }
    std::vector<std::string> List(const Path& folder) override {
        std::vector<std::string> names;
        for (const auto& [name, inode] : entries)
            if (Path(name).parent_path() == folder)
                names.push_back(Path(name).filename().string());
        return names;
    }
    std::error_code MakeFolders(const Path& folder) override {
        for (Path at = folder; !at.empty() && at != at.root_path(); at = at.parent_path())
            folders.insert(at.string());
        return {};
    }

    int Create(const Path& path, std::optional<std::filesystem::perms> permissions,
               std::error_code& error) override {
        if ((error = Step("create")))
            return -1;
        if (entries.contains(path.string())) {
            error = std::make_error_code(std::errc::file_exists);
            return -1;
        }
        auto inode = std::make_shared<Inode>();
        inode->permissions = permissions.value_or(inode->permissions);
        Change(FolderChange{FolderChange::Add, path.string(), "", inode});
        handles.push_back(inode);
        return static_cast<int>(handles.size() - 1);
    }
    std::error_code Write(int handle, std::string_view bytes) override {
        if (auto error = Step("write"))
            return error;
        handles[static_cast<std::size_t>(handle)]->data += bytes;
        return {};
    }
    std::error_code Sync(int handle) override {
        bool lies = fault == Fault::LyingSync && CurrentStep() == faultStep;
        if (auto error = Step("sync"))
            return error;
        if (!lies)
            handles[static_cast<std::size_t>(handle)]->synced =
                handles[static_cast<std::size_t>(handle)]->data;
        return {};
    }
    void Close(int) override {}
    std::error_code Link(const Path& from, const Path& to) override {
        if (auto error = Step("link"))
            return error;
        auto found = entries.find(from.string());
        if (found == entries.end())
            return std::make_error_code(std::errc::no_such_file_or_directory);
        if (entries.contains(to.string()))
            return std::make_error_code(std::errc::file_exists);
        Change(FolderChange{FolderChange::Add, to.string(), "", found->second});
        return {};
    }
    // As POSIX has it: names of one file renamed onto each other are left as they are, both of them.
    std::error_code Rename(const Path& from, const Path& to) override {
        if (auto error = Step("rename"))
            return error;
        auto found = entries.find(from.string());
        if (found == entries.end())
            return std::make_error_code(std::errc::no_such_file_or_directory);
        if (auto onto = entries.find(to.string()); onto == entries.end() || onto->second != found->second)
            Change(FolderChange{FolderChange::Move, from.string(), to.string(), nullptr});
        return {};
    }
    std::error_code SyncFolder(const Path&) override {
        if (auto error = Step("sync folder"))
            return error;
        durable = entries;
        pending.clear();
        return {};
    }
    void Remove(const Path& path) override {
        if (!cut && entries.contains(path.string()))
            Change(FolderChange{FolderChange::Drop, path.string(), "", nullptr});
    }
    int Lock(const Path& path, std::error_code& error) override {
        if (!locks.insert(path.string()).second) {
            error = std::make_error_code(std::errc::resource_unavailable_try_again);
            return -1;
        }
        lockPaths.push_back(path.string());
        return static_cast<int>(lockPaths.size() - 1);
    }
    bool StillLocks(int handle, const Path& path) override {
        return lockPaths[static_cast<std::size_t>(handle)] == path.string() && locks.contains(path.string());
    }
    void Unlock(int handle) override { locks.erase(lockPaths[static_cast<std::size_t>(handle)]); }

private:
    struct Inode {
        std::string data, synced;
        std::filesystem::perms permissions =
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    };
    using Entries = std::map<std::string, std::shared_ptr<Inode>>;
    struct FolderChange {
        enum Kind { Add, Move, Drop } kind;
        std::string name, to;
        std::shared_ptr<Inode> inode;
    };

    static void Apply(Entries& at, const FolderChange& change) {
        switch (change.kind) {
            case FolderChange::Add:
                at[change.name] = change.inode;
                break;
            case FolderChange::Move:
                if (auto found = at.find(change.name); found != at.end()) {
                    auto inode = found->second;
                    at.erase(found);
                    at[change.to] = inode;
                }
                break;
            case FolderChange::Drop:
                at.erase(change.name);
                break;
        }
    }
    void Change(FolderChange change) {
        Apply(entries, change);
        pending.push_back(std::move(change));
    }
    int CurrentStep() const { return static_cast<int>(steps.size()); }
    // Counts a change; an error when the fault strikes it, or when the run was cut short before.
    std::error_code Step(const char* name) {
        auto io = std::make_error_code(std::errc::io_error);
        if (cut)
            return io;
        bool strikes = CurrentStep() == faultStep;
        steps.push_back(name);
        if (strikes && fault == Fault::Cut)
            cut = true;
        return strikes && (fault == Fault::Fail || fault == Fault::Cut) ? io : std::error_code();
    }

    Entries entries, durable;
    std::vector<FolderChange> pending;
    std::set<std::string> folders;
    std::vector<std::shared_ptr<Inode>> handles;
    std::set<std::string> locks;
    std::vector<std::string> lockPaths;
    std::error_code readError;
    std::vector<std::string> steps;
    Fault fault = Fault::None;
    int faultStep = -1;
    bool cut = false;
};

}  // namespace wr
