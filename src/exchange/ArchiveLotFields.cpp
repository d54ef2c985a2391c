// The 196 fields of a lot record. The record grew over several versions: later fields stand
// at the end, and some ranges are gaps that stay empty.
#include "exchange/ArchiveTables.h"

namespace {

using Rec = ArchiveLot;

// Target thicknesses are written only for the layers the lot has.
bool HasSurfaceCourse(const Rec& r) {
    // Paired with field 24 (Soll_Deckschicht). A layer key of 0 means no layer. On import,
    // LayerTypeKey gives 0 for an empty or unknown name in field 21, so such a lot has no surface
    // course here.
    return r.lot.Deckschicht_ID != 0;
}
bool HasBinderCourse(const Rec& r) {
    // Paired with field 25 (Soll_Abi1). The binder-course key comes from field 22's name on
    // import.
    return r.lot.Binderschicht_ID != 0;
}
bool HasBaseCourse(const Rec& r) {
    // Paired with field 27 (Soll_Tragschicht). The base-course key comes from field 23.
    return r.lot.Tragschicht_ID != 0;
}
bool HasUpperBaseCourse(const Rec& r) {
    // Paired with field 173 (Soll_Tragschicht2). Field 171 names this layer, which is looked up in
    // the base-course catalogue like field 23.
    return r.lot.Tragschicht2_ID != 0;
}
bool HasFoundation(const Rec& r) {
    // Paired with field 174 (Soll_Fundschicht). Field 172 names the foundation layer, which is
    // looked up in the foundation catalogue.
    return r.lot.Fundschicht_ID != 0;
}
// Field 26 is always written empty but read into Soll_Abi2.
bool Never(const Rec&) {
    // Ignores the record; unlike the five tests above, it depends on no layer key.
    return false;
}

// Each ARCHIVE_FIELD gives a field's position in the record, its kind and the ArchiveLot member it
// maps, some with a Kept value and a predicate. R1 to R3 are the one-, two- and three-decimal
// forms of FormatFixed. Positions run from 0 to 195, matching the lot section's count in
// SectionInfo. Positions without an entry, such as 30, 46, 74 to 78, 84 to 93, 116 to 122 and 125
// to 134, map no member. BuildLotFields is called only from LotFields.
ArchiveFieldTable<Rec> BuildLotFields() {
    // K is used only by the trailing fields 181 to 195.
    constexpr Kept K = Kept::WhenEmpty;
    // N is used only by the target thicknesses, each time together with a layer predicate.
    constexpr Kept N = Kept::Never;
    // Field 0 carries the exporting database's lot key, which the import uses to attach ranges,
    // objects, points and sheets. The client and contractor names, lza (10), qsNr (11), the device
    // (32, 71 to 73), counterPole (33), measuringMethod (37), currency (150), ztvt, ztva and tpd,
    // and the layer names (21 to 23, 171, 172) travel as texts, which ResolveLot turns into this
    // database's keys. The deduction members fill the record that WriteDeductions stores.
    return {
        ARCHIVE_FIELD(0, Int, lot.Bauleistung_ID),
        ARCHIVE_FIELD(1, Text, lot.Name),
        ARCHIVE_FIELD(2, Text, client.AG1),
        ARCHIVE_FIELD(3, Text, client.AG2),
        ARCHIVE_FIELD(4, Text, contractor.AN1),
        ARCHIVE_FIELD(5, Text, contractor.AN2),
        ARCHIVE_FIELD(6, Text, lot.Kostenstelle),
        ARCHIVE_FIELD(7, Text, lot.OZ1),
        ARCHIVE_FIELD(8, Text, lot.OZ2),
        ARCHIVE_FIELD(9, Text, lot.OZ3),
        ARCHIVE_FIELD(10, Text, lza),
        ARCHIVE_FIELD(11, Text, qsNr),
        ARCHIVE_FIELD(12, Flag, lot.ProfilNr),
        ARCHIVE_FIELD(13, Flag, lot.PlusNotation),
        ARCHIVE_FIELD(14, Flag, lot.GrossesBaulos),
        ARCHIVE_FIELD(15, Flag, lot.AB_ohne_LfdNr),
        ARCHIVE_FIELD(16, Flag, lot.Ausgleich_nur1Schicht),
        ARCHIVE_FIELD(17, Flag, lot.autom_Berechnung),
        ARCHIVE_FIELD(18, R3, lot.Station_Anfang),
        ARCHIVE_FIELD(19, R3, lot.Station_Ende),
        ARCHIVE_FIELD(20, Int, lot.Station_Abstand),
        ARCHIVE_FIELD(21, Text, surfaceType),
        ARCHIVE_FIELD(22, Text, binderType),
        ARCHIVE_FIELD(23, Text, baseType),
        ARCHIVE_FIELD(24, Thickness, lot.Soll_Deckschicht, N, HasSurfaceCourse),
        ARCHIVE_FIELD(25, Thickness, lot.Soll_Abi1, N, HasBinderCourse),
        ARCHIVE_FIELD(26, Thickness, lot.Soll_Abi2, N, Never),
        ARCHIVE_FIELD(27, Thickness, lot.Soll_Tragschicht, N, HasBaseCourse),
        ARCHIVE_FIELD(28, Thickness, lot.AD_Deckschicht),
        ARCHIVE_FIELD(29, Thickness, lot.AD_Abi1),
        ARCHIVE_FIELD(31, Thickness, lot.AD_Tragschicht),
        ARCHIVE_FIELD(32, Text, device.Geraetetyp),
        ARCHIVE_FIELD(33, Text, counterPole),
        ARCHIVE_FIELD(34, Text, lot.Auswertungsort),
        ARCHIVE_FIELD(35, Date, lot.Auswertungsdatum),
        ARCHIVE_FIELD(36, Text, lot.Bemerkungen),
        ARCHIVE_FIELD(37, Text, measuringMethod),
        ARCHIVE_FIELD(38, R1, lot.Rautiefe),
        ARCHIVE_FIELD(39, Flag, lot.RautiefeOK),
        ARCHIVE_FIELD(40, Int, lot.BlOld),
        ARCHIVE_FIELD(41, Text, lot.OZ4),
        ARCHIVE_FIELD(42, Text, lot.OZ5),
        ARCHIVE_FIELD(43, Int, lot.BaulosTyp),
        ARCHIVE_FIELD(44, R1, lot.BaulosM2),
        ARCHIVE_FIELD(45, Int, lot.Flags),
        ARCHIVE_FIELD(47, Text, lot.Name_OB1),
        ARCHIVE_FIELD(48, Text, lot.Name_OB2),
        ARCHIVE_FIELD(49, R2, lot.Soll_OB1),
        ARCHIVE_FIELD(50, R2, lot.Soll_OB2),
        ARCHIVE_FIELD(51, R2, lot.Ist_OB1),
        ARCHIVE_FIELD(52, R2, lot.Ist_OB2),
        ARCHIVE_FIELD(53, R2, lot.AD_OB1),
        ARCHIVE_FIELD(54, R2, lot.AD_OB2),
        ARCHIVE_FIELD(55, Text, lot.AD_Ort),
        ARCHIVE_FIELD(56, Date, lot.AD_Datum),
        ARCHIVE_FIELD(57, Text, lot.AD_Bemerk1),
        ARCHIVE_FIELD(58, Text, lot.AD_Bemerk2),
        ARCHIVE_FIELD(59, Text, lot.AD_Bemerk3),
        ARCHIVE_FIELD(60, Text, lot.AD_Bemerk4),
        ARCHIVE_FIELD(61, Text, lot.AD_Bemerk5),
        ARCHIVE_FIELD(62, Text, lot.AD_Bemerk6),
        ARCHIVE_FIELD(63, Text, lot.AD_Bemerk7),
        ARCHIVE_FIELD(64, Text, lot.AD_Bemerk8),
        ARCHIVE_FIELD(65, Text, lot.AD_Bemerk9),
        ARCHIVE_FIELD(66, Text, lot.AD_Bemerk10),
        ARCHIVE_FIELD(67, Text, lot.AD_Bemerk11),
        ARCHIVE_FIELD(68, Text, lot.AD_Bemerk12),
        ARCHIVE_FIELD(69, Text, client.AG3),
        ARCHIVE_FIELD(70, Text, contractor.AN3),
        ARCHIVE_FIELD(71, Text, device.Geraetename),
        ARCHIVE_FIELD(72, Text, device.Lastcalib),
        ARCHIVE_FIELD(73, Text, device.Info),
        ARCHIVE_FIELD(79, Text, lot.ztvt.Vorschrift),
        ARCHIVE_FIELD(80, Text, lot.ztvt.Fassung),
        ARCHIVE_FIELD(81, Flag, lot.ztvt.eigene_Def),
        ARCHIVE_FIELD(82, R3, lot.ztvt.ED_ATS),
        ARCHIVE_FIELD(83, R3, lot.ztvt.AD_ATS),
        ARCHIVE_FIELD(94, Text, lot.ztva.Vorschrift),
        ARCHIVE_FIELD(95, Text, lot.ztva.Fassung),
        ARCHIVE_FIELD(96, Flag, lot.ztva.eigene_Def),
        ARCHIVE_FIELD(97, R3, lot.ztva.vergueteter_ME),
        ARCHIVE_FIELD(98, R3, lot.ztva.ED_DEBIATS),
        ARCHIVE_FIELD(99, R3, lot.ztva.ED_DEATS),
        ARCHIVE_FIELD(100, R3, lot.ztva.ED_DEBI),
        ARCHIVE_FIELD(101, R3, lot.ztva.ED_DE),
        ARCHIVE_FIELD(102, R3, lot.ztva.ED_TDS),
        ARCHIVE_FIELD(103, R3, lot.ztva.AD_GR_DEBIATS),
        ARCHIVE_FIELD(104, R3, lot.ztva.AD_GR_DEATS),
        ARCHIVE_FIELD(105, R3, lot.ztva.AD_GR_DEBI),
        ARCHIVE_FIELD(106, R3, lot.ztva.AD_GR_DE),
        ARCHIVE_FIELD(107, R3, lot.ztva.AD_GR_TDS),
        ARCHIVE_FIELD(108, R3, lot.ztva.AD_KL_DEBIATS),
        ARCHIVE_FIELD(109, R3, lot.ztva.AD_KL_DEATS),
        ARCHIVE_FIELD(110, R3, lot.ztva.AD_KL_DEBI),
        ARCHIVE_FIELD(111, R3, lot.ztva.AD_KL_DE),
        ARCHIVE_FIELD(112, R3, lot.ztva.AD_KL_TDS),
        ARCHIVE_FIELD(113, Int, lot.ztva.def_ZTVT_ID),
        ARCHIVE_FIELD(114, R3, lot.ztva.AD_KL_DE3),
        ARCHIVE_FIELD(115, R3, lot.ztva.AD_KL_DE4),
        ARCHIVE_FIELD(123, Text, tpd.Vorschrift),
        ARCHIVE_FIELD(124, Text, tpd.Fassung),
        ARCHIVE_FIELD(135, Flag, deduction.Ausgleich_nur1Schicht),
        ARCHIVE_FIELD(136, R2, deduction.AEP_TS),
        ARCHIVE_FIELD(137, R2, deduction.AEP_BS),
        ARCHIVE_FIELD(138, R2, deduction.AEP_DS),
        ARCHIVE_FIELD(139, R2, deduction.Flaeche_GesamtesLos),
        ARCHIVE_FIELD(140, R2, deduction.Flaeche_TS),
        ARCHIVE_FIELD(141, R2, deduction.Flaeche_BS),
        ARCHIVE_FIELD(142, R2, deduction.Flaeche_DS),
        ARCHIVE_FIELD(143, R2, deduction.Flaeche_Decke),
        ARCHIVE_FIELD(144, R2, deduction.Teilflaeche_GesamtesLos),
        ARCHIVE_FIELD(145, R2, deduction.Teilflaeche_TS),
        ARCHIVE_FIELD(146, R2, deduction.Teilflaeche_BS),
        ARCHIVE_FIELD(147, R2, deduction.Teilflaeche_DS),
        ARCHIVE_FIELD(148, R2, deduction.Teilflaeche_Decke),
        ARCHIVE_FIELD(149, R2, deduction.Teilflaeche_DeckePlusTS),
        ARCHIVE_FIELD(150, Text, currency),
        ARCHIVE_FIELD(151, Flag, deduction.Mittel[0]),
        ARCHIVE_FIELD(152, Flag, deduction.Mittel[1]),
        ARCHIVE_FIELD(153, Flag, deduction.Mittel[2]),
        ARCHIVE_FIELD(154, Flag, deduction.Mittel[3]),
        ARCHIVE_FIELD(155, Zero, deduction.Mittel[4]),
        ARCHIVE_FIELD(156, Flag, deduction.Einzel[0]),
        ARCHIVE_FIELD(157, Flag, deduction.Einzel[1]),
        ARCHIVE_FIELD(158, Flag, deduction.Einzel[2]),
        ARCHIVE_FIELD(159, Flag, deduction.Einzel[3]),
        ARCHIVE_FIELD(160, Flag, deduction.Einzel[4]),
        ARCHIVE_FIELD(161, Flag, deduction.Teilflaeche_berechnen),
        ARCHIVE_FIELD(162, Int, deduction.Anz[0]),
        ARCHIVE_FIELD(163, Int, deduction.Anz[1]),
        ARCHIVE_FIELD(164, Int, deduction.Anz[2]),
        ARCHIVE_FIELD(165, Int, deduction.Anz[3]),
        ARCHIVE_FIELD(166, Int, deduction.Anz[4]),
        ARCHIVE_FIELD(167, Flag, deduction.EP_berechnen),
        ARCHIVE_FIELD(kLotFieldAepTs2, R2, deduction.AEP_TS2),
        ARCHIVE_FIELD(169, R2, deduction.Flaeche_TS2),
        ARCHIVE_FIELD(170, R2, deduction.Teilflaeche_TS2),
        ARCHIVE_FIELD(171, Text, upperBaseType),
        ARCHIVE_FIELD(172, Text, foundationCode),
        ARCHIVE_FIELD(173, Thickness, lot.Soll_Tragschicht2, N, HasUpperBaseCourse),
        ARCHIVE_FIELD(174, Thickness, lot.Soll_Fundschicht, N, HasFoundation),
        ARCHIVE_FIELD(175, Thickness, lot.AD_Tragschicht2),
        ARCHIVE_FIELD(176, Thickness, lot.AD_Fundchicht),
        ARCHIVE_FIELD(177, Flag, deduction.Mittel[5]),
        ARCHIVE_FIELD(178, Flag, deduction.Einzel[5]),
        ARCHIVE_FIELD(179, Flag, lot.DeckSchicht48),
        ARCHIVE_FIELD(180, Int, lot.SpAuswertung),
        ARCHIVE_FIELD(181, ShortReal, lot.ztva.AD_GR_DS_PA, K),
        ARCHIVE_FIELD(182, ShortReal, lot.ztva.AD_GR_TDS2, K),
        ARCHIVE_FIELD(183, ShortReal, lot.ztva.ED_DS_PA, K),
        ARCHIVE_FIELD(184, ShortReal, lot.ztva.AD_KL_DS_PA, K),
        ARCHIVE_FIELD(185, ShortReal, lot.ztva.AD_GR_DS_PA, K),
        ARCHIVE_FIELD(186, ShortReal, lot.ztva.ED_TS, K),
        ARCHIVE_FIELD(187, ShortReal, lot.ztva.AD_GR_TS, K),
        ARCHIVE_FIELD(188, ShortReal, lot.ztva.AD_KL_TS, K),
        ARCHIVE_FIELD(189, ShortReal, lot.ztva.CM_KL_DS_BS_TS, K),
        ARCHIVE_FIELD(190, ShortReal, lot.ztva.CM_KL_DS_TS, K),
        ARCHIVE_FIELD(191, ShortReal, lot.ztva.CM_KL_TS, K),
        ARCHIVE_FIELD(192, ShortReal, lot.ztva.ED_TS, K),
        ARCHIVE_FIELD(193, Int, lot.ztva.OptZTVA_2026, K),
        ARCHIVE_FIELD(194, Int, lot.ztva.Option1, K),
        ARCHIVE_FIELD(195, ShortReal, lot.ztva.vergueteter_ME_R, K),
    };
}

} // namespace

// The table is a function-local static. It is built on the first call, and C++ guarantees a single
// initialization even when threads race on that call. Every later call returns the same object, so
// the reference stays valid for the rest of the program.
const ArchiveFieldTable<ArchiveLot>& LotFields() {
    static const ArchiveFieldTable<ArchiveLot> table = BuildLotFields();
    return table;
}
