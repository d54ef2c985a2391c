#include "lists/ValueListKinds.h"

#include "base/Strings.h"
#include "lists/EditionFields.h"

namespace {

constexpr char kAddressEmpty[] = "Das 1. Eingabefeld darf nicht leer sein!\n";
constexpr char kFieldEmpty[] = "Das Eingabefeld darf nicht leer sein!\n";

ListTraits Address() {
    ListTraits traits;
    traits.fieldCount = 3;
    traits.addressStyle = true;
    traits.showsUse = true;
    traits.comparedFields = 3;
    traits.emptyMessage = kAddressEmpty;
    return traits;
}

ListTraits SingleText() {
    ListTraits traits;
    traits.emptyMessage = kFieldEmpty;
    return traits;
}

ListTraits DeviceTypes() {
    ListTraits traits = Address();
    traits.fieldCount = 4; // type, name, last calibration, note
    traits.blankShownAsLeer = 0;
    traits.emptyMessage = kFieldEmpty;
    return traits;
}

// Key 0 of the counter-poles means "no counter-pole" in lots and sheets; new entries start
// at 1 so that they never take that meaning.
ListTraits CounterPoles() {
    ListTraits traits = SingleText();
    traits.showsUse = true;
    traits.blankShownAsLeer = 0;
    traits.firstKey = 1;
    traits.protectedNames = {"AL 30x50",     "AL 30x60", "AL 30x70", "AL 30x100", "AL 33x33",
                             "AL 16,5x16,5", "AL RO 07", "AL RO 12", "AL RO 30",  "ST RO 30"};
    return traits;
}

ListTraits MeasuringMethods() {
    ListTraits traits = SingleText();
    traits.protectedNames = {"Wirbelstromverfahren", "Puls-Induktionsverfahren", "Nivellement"};
    return traits;
}

// The supplied blank entry (key 0) is the lots' "no QS-Nr": it looks like an empty list and
// is neither edited nor deleted; numbers are added with "Neu".
ListTraits QsNumbers() {
    ListTraits traits = SingleText();
    traits.protectedNames = {" "};
    return traits;
}

ListTraits TestRegulations() {
    ListTraits traits = SingleText();
    traits.fieldCount = 2; // Vorschrift, Fassung
    traits.comparedFields = 2;
    traits.suppliedLocked = true;
    return traits;
}

// An edition equal to another in every value but the key is a duplicate.
ListTraits Editions(int fieldCount) {
    ListTraits traits;
    traits.fieldCount = traits.comparedFields = fieldCount;
    traits.suppliedLocked = true;
    traits.newIsCopy = true;
    traits.emptyMessage = "Das Eingabefeld \"Vorschrift\" darf nicht leer sein!\n";
    return traits;
}

} // namespace

const ListTraits& Traits(ListKind kind) {
    static const ListTraits clients = Address();
    static const ListTraits devices = DeviceTypes();
    static const ListTraits counterPoles = CounterPoles();
    static const ListTraits single = SingleText();
    static const ListTraits methods = MeasuringMethods();
    static const ListTraits regulations = TestRegulations();
    static const ListTraits qsNumbers = QsNumbers();
    static const ListTraits asphalt = Editions(AsphaltFieldCount());
    static const ListTraits baseCourse = Editions(kBaseCourseFieldCount);
    switch (kind) {
    case ListKind::Clients:
    case ListKind::Contractors:
        return clients;
    case ListKind::DeviceTypes:
        return devices;
    case ListKind::CounterPoles:
        return counterPoles;
    case ListKind::MeasuringMethods:
        return methods;
    case ListKind::TestRegulations:
        return regulations;
    case ListKind::QsNumbers:
        return qsNumbers;
    case ListKind::AsphaltEditions:
        return asphalt;
    case ListKind::BaseCourseEditions:
        return baseCourse;
    case ListKind::LateralPositions:
    case ListKind::Places:
        break;
    }
    return single;
}

std::string NormaliseLzaText(const std::string& text) {
    std::string joined;
    bool first = true;
    for (const auto& part : SplitString(text, ';')) {
        joined += (first ? "" : " ; ") + Trim(part);
        first = false;
    }
    return joined;
}
