// Files carried inside the program, registered once under "\" names and
// opened as embeddedPrefix() + name.
#include <map>

#include "platform/files.h"

namespace plat {

namespace {

struct Block {
    const uint8_t* data;
    size_t size;
};

std::map<std::string, Block>& blocks() {
    static auto& b = *new std::map<std::string, Block>;   // never destroyed: files open at exit
    return b;
}

std::vector<std::string>& order() {
    static auto& o = *new std::vector<std::string>;
    return o;
}

}  // namespace

const std::string& embeddedPrefix() {
    // A leading control byte can never begin a real relative path.
    static const std::string& prefix = *new std::string("\x01" "embed:");   // never destroyed
    return prefix;
}

bool registerEmbedded(const std::string& name, const uint8_t* data, size_t size) {
    if (name.empty() || (!data && size)) return false;
    auto [it, added] = blocks().emplace(name, Block{data, size});
    if (!added) return false;   // the first block stays
    order().push_back(name);
    return true;
}

bool isEmbedded(const std::string& name) { return blocks().count(name) != 0; }

std::vector<std::string> embeddedNames() { return order(); }

namespace detail {
bool findEmbedded(const std::string& path, const uint8_t*& data, size_t& size) {
    const std::string& prefix = embeddedPrefix();
    if (path.rfind(prefix, 0) != 0) return false;
    auto it = blocks().find(path.substr(prefix.size()));
    if (it == blocks().end()) return false;
    static const uint8_t kEmpty = 0;
    data = it->second.data ? it->second.data : &kEmpty;
    size = it->second.size;
    return true;
}
}  // namespace detail

}  // namespace plat
