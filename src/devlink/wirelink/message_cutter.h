#pragma once

#include <optional>

#include "devlink/wirelink/message.h"

namespace kest::wirelink {

/// Cuts the bytes that come from a device into sentences and unescaped frames, and drops the rest.
class MessageCutter {
public:
    void Append(ByteSpan bytes) { m_pending.insert(m_pending.end(), bytes.begin(), bytes.end()); }

    /// The next whole message; empty when more bytes are needed.
    std::optional<hlvCMessage> Next();

private:
    /// What the front of the pending bytes turned out to be. Using none of them means "wait".
    struct Cut {
        size_t used = 0;
        Bytes payload;
        MessageFormat format = MessageFormat::NotSet;
    };

    static Cut CutSentence(ByteSpan bytes);
    static Cut CutFrame(ByteSpan bytes);

    Bytes m_pending;
};

}  // namespace kest::wirelink
