// What the title scene and the play scene do alike with the host: the back
// key asks for the host's exit dialog and a non-zero answer ends the game;
// a purchase the host delivers by itself (result PAY_RESULT_DELIVERED) is
// granted by its payment point and the record marked for its writer. Each
// scene listens to the host's answers from its enter handler to its exit
// handler and hands them here.
#pragma once

#include "gex/EventMgr.h"

namespace engine {
class Ref;
}

namespace ui {

/// The scene's listeners of EVT_SDK_EXIT and then EVT_SDK_PAY on the global
/// bus, from its enter handler ...
void listenToHost(engine::Ref* scene, gex::EventCallback onExitAnswer, gex::EventCallback onPayAnswer);
/// ... to its exit handler.
void stopListeningToHost(engine::Ref* scene, gex::EventCallback onExitAnswer, gex::EventCallback onPayAnswer);

/// The back key: the host's exit dialog with the message table's
/// "exit_title" and "exit_mess".
void askHostToExit();
/// EVT_SDK_EXIT: a non-zero answer (an engine::Integer) ends the application.
void onHostExitAnswer(engine::Ref* answer);
/// EVT_SDK_PAY: a delivery by the host grants the offer of its payment point
/// and marks the record; true when the answer was one. Every other result
/// belongs to the dialog that asked.
bool grantHostDelivery(engine::Ref* payInfo);

}  // namespace ui
