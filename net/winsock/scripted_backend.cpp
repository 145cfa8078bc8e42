#include "net/winsock/scripted_backend.h"

#include <cstdio>
#include <cstring>

namespace wsock {

void ScriptedBackend::OfferVersion(WORD version) {
    std::lock_guard lock(m_mutex);
    m_offered = version;
}

void ScriptedBackend::FailStartup(int error) {
    std::lock_guard lock(m_mutex);
    m_startupError = error;
}

void ScriptedBackend::FailCleanup(int error) {
    std::lock_guard lock(m_mutex);
    m_cleanupError = error;
}

int ScriptedBackend::StartupCalls() const {
    std::lock_guard lock(m_mutex);
    return m_startupCalls;
}

int ScriptedBackend::CleanupCalls() const {
    std::lock_guard lock(m_mutex);
    return m_cleanupCalls;
}

void ScriptedBackend::SetAnswer(const std::string& query, HostAnswer answer) {
    std::lock_guard lock(m_mutex);
    m_answers[query] = std::move(answer);
}

void ScriptedBackend::Hold() {
    std::lock_guard lock(m_mutex);
    m_held = true;
}

void ScriptedBackend::Hold(const std::string& query) {
    std::lock_guard lock(m_mutex);
    m_heldQueries.insert(query);
}

void ScriptedBackend::Release() {
    std::lock_guard lock(m_mutex);
    m_held = false;
    m_heldQueries.clear();
    m_changed.notify_all();
}

std::vector<ScriptedBackend::Call> ScriptedBackend::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

bool ScriptedBackend::WaitForCalls(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_calls.size() >= n; });
}

bool ScriptedBackend::WaitForAnswered(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_answered >= n; });
}

ScriptedBackend::Progress ScriptedBackend::Count() const {
    std::lock_guard lock(m_mutex);
    return {m_calls.size(), m_answered};
}

WORD ScriptedBackend::LastRequestedVersion() const {
    std::lock_guard lock(m_mutex);
    return m_requested;
}

int ScriptedBackend::Startup(WORD requested, WSADATA& data) {
    std::lock_guard lock(m_mutex);
    ++m_startupCalls;
    m_requested = requested;
    if (m_startupError != 0) return m_startupError;
    std::memset(&data, 0, sizeof data);
    data.wVersion = m_offered;
    data.wHighVersion = m_offered;
    std::strcpy(data.szDescription, "scripted");
    return 0;
}

int ScriptedBackend::Cleanup() {
    std::lock_guard lock(m_mutex);
    ++m_cleanupCalls;
    return m_cleanupError;
}

HostAnswer ScriptedBackend::Lookup(Call call, const std::string& key) {
    std::unique_lock lock(m_mutex);
    m_calls.push_back(std::move(call));
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return !m_held && m_heldQueries.count(key) == 0; });
    ++m_answered;
    m_changed.notify_all();
    const auto it = m_answers.find(key);
    return it != m_answers.end() ? it->second : MakeError(WSAHOST_NOT_FOUND);
}

void ScriptedBackend::SetHostName(const std::string& name) {
    std::lock_guard lock(m_mutex);
    m_hostName = name;
}

std::string ScriptedBackend::HostName() {
    std::lock_guard lock(m_mutex);
    return m_hostName;
}

HostAnswer ScriptedBackend::ByName(const std::string& name) {
    return Lookup({false, name, AF_INET}, name);
}

HostAnswer ScriptedBackend::ByAddr(const std::string& address, int type) {
    char dotted[16];
    unsigned char b[4];
    std::memcpy(b, address.data(), 4);
    std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return Lookup({true, address, type}, dotted);
}

HostAnswer MakeAnswer(const std::string& name, std::vector<std::string> aliases,
                      const std::vector<std::string>& dottedAddresses) {
    HostAnswer a;
    a.name = name;
    a.aliases = std::move(aliases);
    for (const auto& dotted : dottedAddresses) {
        const u_long addr = inet_addr(dotted.c_str());
        a.addresses.emplace_back(reinterpret_cast<const char*>(&addr), 4);
    }
    return a;
}

HostAnswer MakeError(int error) {
    HostAnswer a;
    a.error = error;
    return a;
}

}  // namespace wsock
