#pragma once

#include <QString>
#include <memory>

#include "core/xml/xml_doc.h"
#include "online/service_form.h"

namespace kest {

class CNetworkManager;

/// What became of one request: the service's answer, or why there is none.
class CServiceReply : public CXmlDoc {
public:
    explicit CServiceReply(NetRequestKind requestKind) : kind(requestKind) {}

    bool Failed() const { return cancelled || !errorText.isEmpty(); }

    NetRequestKind kind;
    int errorNumber = 0;  ///< The service's own; 0 for failures on our side.
    QString errorText;
    /// The user ended the wait for it, and needs no word about it.
    bool cancelled = false;
};

struct ReplyReleaser {
    void operator()(CServiceReply* reply) const;

    CNetworkManager* manager = nullptr;
};

/// A reply keeps its request's slot taken until it is let go. It must not outlive the manager.
using ReplyPtr = std::unique_ptr<CServiceReply, ReplyReleaser>;

}  // namespace kest
