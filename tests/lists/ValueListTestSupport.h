#pragma once

#include "lists/ValueListEditor.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>
#include <optional>

// A store with the initial database and a list editor opened on it.
class ListTest : public DbTest {
protected:
    ValueListEditor& Open(ListKind kind) {
        editor.reset();
        editor.emplace(*OpenListEditor(*db, kind, prompter));
        return *editor;
    }
    // Types the texts into the fields and leaves them.
    void Type(std::vector<std::string> texts) {
        editor->SetFields(std::move(texts));
        editor->LeaveField();
    }
    // Index of the entry whose first text is `text`; -1 when there is none.
    int IndexOf(const std::string& text) const {
        const auto& entries = editor->Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].texts[0] == text)
                return static_cast<int>(i);
        return -1;
    }
    // A lot that refers to key 30 of every list, so that it uses no entry of the tests.
    static CBauleistung UnrelatedLot() {
        CBauleistung lot;
        lot.Auftraggeber_ID = lot.Auftragnehmer_ID = lot.Gegenpol_ID = lot.Geraetetyp_ID = 30;
        lot.Messmethode_ID = lot.QSNr_ID = lot.TPD_ID = lot.LZA_ID = 30;
        return lot;
    }
    // Adds the lot "Fahrbahn" to the project "B 76" (whose client and contractor are 30);
    // returns the lot's key.
    int32_t AddLot(CBauleistung lot) {
        if (projectId < 0) {
            CBaumassnahme project;
            project.Name = "B 76";
            project.Auftraggeber_ID = project.Auftragnehmer_ID = 30;
            EXPECT_TRUE(AddProject(*db, project));
            projectId = project.Baumassnahme_ID;
        }
        lot.Baumassnahme_ID = projectId;
        lot.Name = "Fahrbahn";
        EXPECT_TRUE(::AddLot(*db, lot));
        return lot.Bauleistung_ID;
    }

    std::optional<ValueListEditor> editor;
    int32_t projectId = -1;
};
