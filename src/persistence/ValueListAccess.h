#pragma once

#include "persistence/CDb.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"

#include <string>
#include <vector>

// get / add / change / delete / find-or-add of one value list. The key of an add is chosen
// by the caller; find-or-add picks the smallest free key counting from the list's first key (0,
// for counter-poles 1).
template <class R> class ValueList {
public:
    ValueList(const TableSchema<R>& schema, std::string_view keyColumn,
              std::vector<std::string_view> changeColumns,
              std::vector<std::string_view> findColumns, int64_t firstKey = 0)
        : schema_(schema), key_(schema.ColumnNamed(keyColumn)),
          changeColumns_(std::move(changeColumns)), findColumns_(std::move(findColumns)),
          firstKey_(firstKey) {}

    const TableSchema<R>& Schema() const { return schema_; }

    int64_t KeyOf(const R& record) const {
        int64_t key = 0;
        std::visit(
            [&](auto access) {
                if constexpr (std::is_integral_v<
                                  std::decay_t<decltype(access(std::declval<R&>()))>>)
                    key = access(const_cast<R&>(record));
            },
            key_.access);
        return key;
    }

    void SetKey(R& record, int64_t key) const {
        std::visit(
            [&](auto access) {
                using V = std::decay_t<decltype(access(record))>;
                if constexpr (std::is_integral_v<V>)
                    access(record) = static_cast<V>(key);
            },
            key_.access);
    }

    // Found: the row. Not found: true with empty texts. A negative key: an empty record.
    bool Get(CDb& db, int64_t key, R& out) const {
        return db.Guard(
            [&] {
                R probe{};
                SetKey(probe, key);
                out = R{};
                if (key < 0)
                    return true;
                if (!table_access::FindByKey(db.Connection(), schema_, probe, out))
                    SetKey(out, key);
                return true;
            },
            false);
    }

    bool Add(CDb& db, const R& record) const {
        return db.Guard(
            [&] {
                table_access::Insert(db.Connection(), schema_, record);
                db.SetModified();
                return true;
            },
            false);
    }

    // Writes the compared columns when one differs; false when the key does not exist.
    bool Change(CDb& db, const R& record) const {
        return db.Guard(
            [&] {
                R current{};
                if (!table_access::FindByKey(db.Connection(), schema_, record, current))
                    return false;
                if (Equal(current, record, changeColumns_))
                    return true;
                table_access::UpdateRowOf(db.Connection(), schema_, current,
                                          Merge(current, record, changeColumns_));
                db.SetModified();
                return true;
            },
            false);
    }

    bool Delete(CDb& db, int64_t key) const {
        return db.Guard(
            [&] {
                R probe{};
                SetKey(probe, key);
                if (table_access::Delete(db.Connection(), schema_, probe) == 0)
                    return false;
                db.SetModified();
                return true;
            },
            false);
    }

    // The key of the first row (in key order) whose compared columns equal the record's;
    // otherwise the record is added under the smallest free key. -1 after an engine error.
    template <class Matches>
    int64_t FindOrAdd(CDb& db, R record, Matches matches, void (*beforeAdd)(R&) = nullptr) const {
        return db.Guard(
            [&]() -> int64_t {
                for (const auto& row : All(db.Connection()))
                    if (matches(row, record))
                        return KeyOf(row);
                const int64_t key =
                    table_access::FirstFreeKey(db.Connection(), schema_.name, key_.name, firstKey_);
                SetKey(record, key);
                if (beforeAdd)
                    beforeAdd(record);
                table_access::Insert(db.Connection(), schema_, record);
                db.SetModified();
                return key;
            },
            int64_t{-1});
    }

    int64_t FindOrAdd(CDb& db, const R& record) const {
        return FindOrAdd(db, record, [this](const R& row, const R& wanted) {
            return Equal(row, wanted, findColumns_);
        });
    }

    // All rows in key order; throws DbError.
    std::vector<R> All(SqliteConnection& connection) const {
        return table_access::SelectAll(connection, schema_, {{key_.name, false}});
    }

    bool Equal(const R& a, const R& b, const std::vector<std::string_view>& columns) const {
        for (auto name : columns)
            if (!table_access::Equal(schema_.ColumnNamed(name), a, b))
                return false;
        return true;
    }

private:
    // `base` with the named columns taken from `source`.
    R Merge(const R& base, const R& source, const std::vector<std::string_view>& columns) const {
        R merged = base;
        for (auto name : columns) {
            const auto& column = schema_.ColumnNamed(name);
            std::visit([&](auto access) { access(merged) = access(const_cast<R&>(source)); },
                       column.access);
        }
        return merged;
    }

    const TableSchema<R>& schema_;
    const Column<R>& key_;
    std::vector<std::string_view> changeColumns_;
    std::vector<std::string_view> findColumns_;
    int64_t firstKey_;
};

const ValueList<CAuftraggeber>& AuftraggeberList();
const ValueList<CAuftragnehmer>& AuftragnehmerList();
const ValueList<CGegenpol>& GegenpolList();
const ValueList<CGeraetetyp>& GeraetetypList();
const ValueList<CLageZurAchse>& LageZurAchseList();
const ValueList<CMessmethode>& MessmethodeList();
const ValueList<COrt>& OrtList();
const ValueList<CQSNr>& QSNrList();
const ValueList<CTeilleistung>& TeilleistungList(int list);
const ValueList<CWaehrung>& WaehrungList();
const ValueList<CTPD>& TPDList();
const ValueList<ZTVT_Data>& ZTVTList();
const ValueList<ZTVA_Data>& ZTVAsphaltList();

// Find or add with the rules that differ from the plain comparison.
int FindOrAddQSNr(CDb& db, const CQSNr& record);
// A device type whose type text is empty is added as " ".
int FindOrAddGeraetetyp(CDb& db, CGeraetetyp record);
// A supplied edition (eigene_Def 0) matches by Vorschrift and Fassung; a user edition only
// when every parameter matches too. An added edition is a user edition.
int FindOrAddZTVAsphalt(CDb& db, ZTVA_Data record);

// Single lookups that the dialogs and reports use.
std::string GegenpolName(CDb& db, int16_t key);
std::string LzaText(CDb& db, int16_t key);
// The terms of a lateral-position scheme: split at ";" and trimmed.
std::vector<std::string> LzaTerms(CDb& db, int16_t key);
std::string MessmethodeName(CDb& db, int16_t key);
std::string QSNrText(CDb& db, int16_t key);
// A negative key gives an empty name and key 0.
bool GetOrt(CDb& db, int16_t key, COrt& out);
std::string DefaultEvaluationPlace(CDb& db);
std::string WaehrungName(CDb& db, uint8_t key);
// 0 when no currency has that name.
int WaehrungKeyByName(CDb& db, const std::string& name);
// -1 when no base-course edition has that Vorschrift.
int ZTVTKeyByVorschrift(CDb& db, const std::string& vorschrift);
