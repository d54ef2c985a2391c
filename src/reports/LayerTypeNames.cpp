#include "reports/LayerTypeNames.h"

#include "evaluation/LayerCatalogues.h"

LotLayerTypes LayerTypeNamesOf(const CBauleistung& lot) {
    LotLayerTypes names;
    if (lot.Deckschicht_ID != 0)
        names.DS = LayerTypeOf(SurfaceCourseTypes(), lot.Deckschicht_ID).name;
    if (lot.Binderschicht_ID != 0)
        names.BS = LayerTypeOf(BinderCourseTypes(), lot.Binderschicht_ID).name;
    if (lot.Tragschicht_ID != 0)
        names.TS = LayerTypeOf(BaseCourseTypes(), lot.Tragschicht_ID).name;
    if (lot.Tragschicht2_ID != 0)
        names.TS2 = LayerTypeOf(BaseCourseTypes(), lot.Tragschicht2_ID).name;
    if (lot.Fundschicht_ID != 0)
        names.FS = LayerTypeOf(FoundationTypes(), lot.Fundschicht_ID).name;
    return names;
}
