/*
 * Fetches a sheet over HTTP in a routine and passes its cells on as level text. ReadSheet starts
 * the routine, which sends the request, waits until the callback has filled a shared slot, parses
 * the body and gives the result to the LevelEditor beside it. Each failure is logged and ends the
 * routine with SheetData unchanged.
 */
#include "game/tools/tiles/ReadGoogleSheet.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/NetworkPoller.h"
#include "engine/platform/Platform.h"
#include "game/tools/tiles/LevelEditor.h"
#include "game/tools/tiles/SheetAnswer.h"

void ReadGoogleSheet::ReadSheet() { startRoutine(ObtainSheetData()); }

engine::Routine ReadGoogleSheet::ObtainSheetData() {
    engine::World& world = engine::World::current();
    world.subsystem<engine::NetworkPoller>();
    const std::string url = SheetAddress::Build(BaseAddress, SheetID, SheetName, API_Key);
    // The callback and the wait condition each hold a share of this slot, so a late answer still
    // has somewhere to go if the routine is already gone.
    auto answer = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::HttpRequest request;
    request.url = url;
    request_ = world.platform().http().send(request, [answer](const engine::HttpResponse& r) { *answer = r; });
    // Named first: a capturing lambda made inside the co_await expression may not outlive its suspension.
    std::function<bool()> arrived = [answer] { return answer->has_value(); };
    co_await engine::waitUntil(arrived);

    const engine::HttpResponse& response = **answer;
    if (!response.ok()) {
        // The transport's text can carry the address: never with the key in it.
        std::string text = response.failure != engine::HttpFailure::None ? response.error
                                                                          : "HTTP " + std::to_string(response.status);
        // An empty key must skip the loop: find would match it at position 0 every time and the
        // replacing would never end.
        if (!API_Key.empty())
            for (std::size_t at; (at = text.find(API_Key)) != std::string::npos;) text.replace(at, API_Key.size(), "***");
        engine::Log::warning("ERROR: " + text + " (" + SheetAddress::Masked(url) + ")");
        co_return;
    }
    const engine::ParseResult<SheetAnswer> sheet = SheetAnswer::Parse(response.body);
    if (!sheet) {
        engine::Log::warning("ERROR: " + sheet.error().text() + " (" + SheetAddress::Masked(url) + ")");
        co_return;
    }
    engine::Log::info(std::to_string(sheet->RowCount) + "  " + std::to_string(sheet->ColumnCount));
    if (LevelEditor* editor = sceneObject().getComponent<LevelEditor>()) {
        // SheetData takes the new text only if the editor accepted it; with no editor on the
        // object it is kept without that check of its codes.
        if (editor->SetLevelByGoogleSheet(sheet->SheetData, sheet->RowCount, sheet->ColumnCount))
            SheetData = sheet->SheetData;
    } else {
        SheetData = sheet->SheetData;
    }
}
