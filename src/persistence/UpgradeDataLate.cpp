// Data steps of the upgrade from 2.4 on that touch neither editions nor the layer model.
#include "persistence/SuppliedData.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/UpgradeSteps.h"

using namespace table_access;

bool Data_2_5(UpgradeContext& c) {
    c.db.Execute("UPDATE Messpunkt SET Flaeche_TS2 = 0");
    return true;
}

bool Data_4_0(UpgradeContext& c) {
    // Every sheet takes the device type of its lot and starts without counter-poles.
    c.db.Execute("UPDATE Aufmassblatt SET GeraeteTyp_ID = COALESCE((SELECT Geraetetyp_ID FROM "
                 "Bauleistung WHERE Bauleistung.Bauleistung_ID = Aufmassblatt.Bauleistung_ID), "
                 "0), Gegenpol1 = 0, Gegenpol2 = 0, Gegenpol3 = 0, Gegenpol4 = 0, Gegenpol5 = 0");

    const auto existing = SelectAll(c.db, GegenpolTable());
    // The counter-poles that 4.0 brought are the built-in ones.
    for (const auto& name : SuppliedCounterPoles()) {
        bool present = false;
        for (const auto& pole : existing)
            present = present || pole.Gegenpol == name;
        if (present)
            continue;
        const auto key = NextKey(c.db, "Gegenpol", "Gegenpol_ID", 1);
        Insert(c.db, GegenpolTable(), CGegenpol{name, static_cast<int16_t>(key)});
    }
    AddMeasuringMethodWhenMissing(c.db, "Nivellement", 1);
    return true;
}
