#pragma once
// Downloads one sheet of the spreadsheet service and hands its cells to the LevelEditor on the same object.
// The key travels only in the request; logs and errors show the address with the key masked.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/HttpClient.h"

class ReadGoogleSheet : public engine::Behaviour<ReadGoogleSheet> {
public:
    std::string API_Key;
    std::string SheetID;
    std::string SheetName;
    std::string SheetData;
    // The service's base address (a setting).
    std::string BaseAddress = "https://sheets.googleapis.com";

    static void describe(engine::TypeBuilder<ReadGoogleSheet>& t) { t.method("ReadSheet", &ReadGoogleSheet::ReadSheet); }

    void ReadSheet();
    engine::Routine ObtainSheetData();

private:
    engine::HttpRequestHandle request_;
};
