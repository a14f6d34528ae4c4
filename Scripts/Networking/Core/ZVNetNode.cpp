/*
 * Routes received messages to handlers and frames outgoing ones. Update polls the host, which
 * calls OnNetworkReceive for each message; that picks the handler by kind and lends it the reader
 * and peer through received_. Handlers may change the screen or stop the node in mid-call, so the
 * running screen is held by a local shared pointer. The sends share writer_, framing each message
 * afresh.
 */
#include "Networking/Core/ZVNetNode.h"

#include <stdexcept>
#include <string>

#include "StrikeCore/Log.h"

namespace ZVNet {

ZVNet::ReceivedMessage& NetSceneHandler::ReceivedMessage() const { return node_.ReceivedMessage(); }

ZVNetNode::ZVNetNode(UdpTransportOptions options) : host_(*this, std::move(options)) {
    sceneHandlers_.reserve(5);
    // Must precede Start, as the count applies only from the next one.
    host_.SetChannelsCount(channelsCount);
}

ZVNetNode::~ZVNetNode() { Stop(); }

void ZVNetNode::OnNetworkError(const NetEndPoint&, int socketError) {
    LogChatBoxError(std::string("ERROR: ") + SocketErrorName(socketError), "FF0000");
}

void ZVNetNode::OnNetworkReceive(NetPeer& peer, PacketReader& reader, DeliveryMethod) {
    if (reader.AtEnd()) return;  // no kind byte
    const std::uint8_t kind = reader.PeekByte();
    reader.ReadByte();
    // Held for the call, so a handler may replace the scene handlers or stop the node.
    std::shared_ptr<NetSceneHandler> scene;
    // A copy, so the function survives its own replacement in the table while it runs.
    MessageHandler handler;
    if (kind > lastGlobalMessageKind) {
        scene = current_;
        if (scene) handler = scene->GetHandler(kind);
    } else {
        handler = globalHandlers_.GetHandler(kind);
    }
    if (!handler) return;
    received_.reader = &reader;
    received_.peer = &peer;
    try {
        handler();
    } catch (const BinaryFormatError& error) {
        if (TakeFaultLine(peer))
            StrikeCore::Log::LogFormatDebug("Dropped a malformed {0} message from {1}: {2}", MessageKindName(kind),
                                            peer.EndPoint().ToString(), std::string_view(error.what()));
    } catch (const std::exception& error) {
        if (TakeFaultLine(peer))
            StrikeCore::Log::LogFormatError("Handling a {0} message from {1} failed: {2}", MessageKindName(kind),
                                            peer.EndPoint().ToString(), std::string_view(error.what()));
    }
    // The reader and peer are lent for one call only, so a handler must not keep received_ for
    // later use.
    received_.reader = nullptr;
    received_.peer = nullptr;
}

// Counting from zero, faults 1 to 20 return true, the 21st writes the closing warning and returns
// false, and later ones return at the first test, so the count stops at 21.
bool ZVNetNode::TakeFaultLine(NetPeer& peer) {
    if (peer.loggedFaults > maxFaultLinesPerPeer) return false;
    if (++peer.loggedFaults > maxFaultLinesPerPeer) {
        StrikeCore::Log::LogFormatWarning("Further faulty messages from {0} are dropped without a log line",
                                          peer.EndPoint().ToString());
        return false;
    }
    return true;
}

void ZVNetNode::OnSceneChangeReceived() { received_.Read(sceneChangeMessage); }

std::shared_ptr<NetSceneHandler> ZVNetNode::FindSceneHandler(NetScene scene) const {
    const auto found = sceneHandlers_.find(scene == NetScene::NextSong ? NetScene::Gameplay : scene);
    return found == sceneHandlers_.end() ? nullptr : found->second;
}

NetSceneHandler& ZVNetNode::GetSceneHandler(NetScene scene) const {
    const auto found = sceneHandlers_.find(scene);
    if (found == sceneHandlers_.end())
        throw std::out_of_range("no scene handler for screen " + std::to_string(static_cast<int>(scene)));
    return *found->second;
}

void ZVNetNode::MakeCurrent(std::shared_ptr<NetSceneHandler> handler) {
    // Set before Enter, so Enter already finds its own screen current; a null handler leaves no
    // screen, and screen kinds are then dropped.
    current_ = std::move(handler);
    if (current_) {
        auto entered = current_;  // Enter may replace the handlers
        entered->Enter();
    }
}

bool ZVNetNode::ChangeScene(NetScene scene) {
    if (current_ && !current_->CanChangeTo(scene)) return false;
    auto handler = FindSceneHandler(scene);
    if (!handler) return false;
    MakeCurrent(std::move(handler));
    return true;
}

void ZVNetNode::EnterLobby() {
    CreateSceneHandlers();
    RegisterGlobalHandlers();
    MakeCurrent(FindSceneHandler(NetScene::Lobby));
}

void ZVNetNode::ResetToLobby() {
    // current_ still holds the old screen until MakeCurrent replaces it.
    sceneHandlers_.clear();
    CreateSceneHandlers();
    MakeCurrent(FindSceneHandler(NetScene::Lobby));
}

void ZVNetNode::Update() {
    if (!host_.IsRunning()) return;
    host_.PollEvents();
    // A handler run by the poll may have stopped the node, and there may be no current screen.
    if (!host_.IsRunning() || !current_) return;
    auto updating = current_;
    updating->Update();
}

void ZVNetNode::Stop() {
    // A repeated Stop ends here: IsRunning turns false once a stop is requested, even while the
    // poll is still finishing.
    if (!host_.IsRunning()) return;
    current_.reset();
    sceneHandlers_.clear();
    host_.Stop();
}

// Overwrites the previous message, so its bytes must be sent before the next Frame.
void ZVNetNode::Frame(const INetMessage& message) {
    writer_.Clear();
    writer_.WriteByte(static_cast<std::uint8_t>(message.MessageType()));
    message.Serialize(writer_);
}

void ZVNetNode::SendTo(const INetMessage& message, NetPeer& peer, DeliveryMethod deliveryMethod, int channel) {
    Frame(message);
    host_.Send(peer, writer_.Bytes(), channel, deliveryMethod);
}

void ZVNetNode::SendToServer(const INetMessage& message, DeliveryMethod deliveryMethod, int channel) {
    if (NetPeer* server = host_.FirstPeer()) SendTo(message, *server, deliveryMethod, channel);
}

void ZVNetNode::SendToAll(const INetMessage& message, DeliveryMethod deliveryMethod, int channel) {
    Frame(message);
    host_.SendToAll(writer_.Bytes(), channel, deliveryMethod);
}

void ZVNetNode::SendToAllExcept(const INetMessage& message, const NetPeer& except, DeliveryMethod deliveryMethod,
                                int channel) {
    // Framed once for all peers; the excluded one is matched by object identity, not by end point.
    Frame(message);
    for (NetPeer* peer : host_.ConnectedPeers())
        if (peer != &except) host_.Send(*peer, writer_.Bytes(), channel, deliveryMethod);
}

}  // namespace ZVNet
