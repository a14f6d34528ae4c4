#pragma once
// A player's solo progress as online play carries it: the local player's counter sends it, a remote
// player's counter shows what it receives. Online play provides the channel.
namespace zanvel {

struct SoloProgress {
    int percent = 0;
    bool ended = false;
    int notesHit = 0;
    int totalNotes = 0;
    float endTime = 0.0f;
};

class ISoloProgressChannel {
public:
    virtual ~ISoloProgressChannel() = default;
    virtual void SendSolo(const SoloProgress& progress) = 0;
};

}  // namespace zanvel
