// A backend that tests script: the version offered, refused start-up or
// clean-up, canned answers, and answers held until the test releases them.
// Never linked into the shipped program.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "net/winsock/backend.h"

namespace wsock {

class ScriptedBackend final : public Backend {
public:
    struct Call {
        bool byAddress;
        std::string query;  // the name, or the 4 raw address bytes
        int type;
    };

    // Start-up and clean-up script.
    void OfferVersion(WORD version);
    void FailStartup(int error);
    void FailCleanup(int error);
    int StartupCalls() const;
    int CleanupCalls() const;
    WORD LastRequestedVersion() const;

    // Answers by name, or by the address's dotted text; anything else is 11001.
    void SetAnswer(const std::string& query, HostAnswer answer);
    // The machine's own name that the backend reports.
    void SetHostName(const std::string& name);

    // While held, lookups wait inside the backend, as on a slow server:
    // every lookup, or only those of one query (a name, or a dotted address).
    void Hold();
    void Hold(const std::string& query);
    void Release();

    std::vector<Call> Calls() const;
    // Waits until n lookups have reached the backend; false on timeout.
    bool WaitForCalls(std::size_t n, std::chrono::milliseconds timeout) const;
    // Waits until n lookups have returned from the backend; false on timeout.
    bool WaitForAnswered(std::size_t n, std::chrono::milliseconds timeout) const;
    // Lookups that have reached the backend and returned from it, read at one moment.
    struct Progress {
        std::size_t reached;
        std::size_t answered;
    };
    Progress Count() const;

    int Startup(WORD requested, WSADATA& data) override;
    int Cleanup() override;
    HostAnswer ByName(const std::string& name) override;
    HostAnswer ByAddr(const std::string& address, int type) override;
    std::string HostName() override;

private:
    HostAnswer Lookup(Call call, const std::string& key);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    WORD m_offered = MAKEWORD(1, 1);
    int m_startupError = 0;
    int m_cleanupError = 0;
    int m_startupCalls = 0;
    int m_cleanupCalls = 0;
    WORD m_requested = 0;
    bool m_held = false;
    std::set<std::string> m_heldQueries;
    std::map<std::string, HostAnswer> m_answers;
    std::string m_hostName = "scripted-host";
    std::vector<Call> m_calls;
    std::size_t m_answered = 0;
};

// An answer from dotted texts, for scripting.
HostAnswer MakeAnswer(const std::string& name, std::vector<std::string> aliases,
                      const std::vector<std::string>& dottedAddresses);
HostAnswer MakeError(int error);

}  // namespace wsock
