/*
 * Lists a lot's billing ranges and edits one of them, as two modal dialogs. The list dialog reads
 * the ranges from the database on each Fill. Its new and change buttons run EditBillingRange, and
 * after new, change or delete it rebuilds the list. OK or a double click hands the selected range
 * id to the evaluation, and the dialog closes only if the evaluation takes it. The editor dialog
 * keeps start and end state in a BillingRangeEditor: each user choice goes into the editor, and
 * Show then rewrites the four controls from it. OK writes the range in one transaction, as a new
 * record or a change.
 */
#include "evaluation/ui/BillingRangeDialogs.h"

#include "base/ProgramInfo.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/ui/NumberFields.h"
#include "capture/ValueListChoices.h"
#include "evaluation/Auswertung.h"
#include "evaluation/BillingRangeEditor.h"
#include "persistence/CDb.h"
#include "persistence/ImportTransaction.h"
#include "persistence/LotPartsAccess.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}

// Sorting of the range list: numbers and stations as numbers, texts ignoring case.
class RangeItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Sorts by the UserRole data of the current sort column. Doubles compare as numbers, so
    // station 95.5 sorts before 100. Anything else compares as text without case, so "abc" sorts
    // before "Bau". Column 0 holds the hidden range id and gives no order.
    bool operator<(const QTreeWidgetItem& other) const override {
        // An item not yet in a tree counts as column 0.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 0)
            return false;
        const QVariant mine = data(column, Qt::UserRole);
        const QVariant theirs = other.data(column, Qt::UserRole);
        if (mine.typeId() == QMetaType::Double)
            return mine.toDouble() < theirs.toDouble();
        return mine.toString().compare(theirs.toString(), Qt::CaseInsensitive) < 0;
    }
};

// Returns the first line of the client with this key, or an empty string when no client has it, so
// the range shows a blank client.
std::string ClientLine(const std::vector<PartyChoice>& clients, int key) {
    for (const auto& client : clients)
        if (client.key == key)
            return client.line1;
    return {};
}

class RangeListDialog : public QDialog {
public:
    RangeListDialog(CDb& db, Prompter& prompter, CAuswertung& evaluation, const CBauleistung& lot,
                    QWidget* parent)
        : QDialog(parent), db_(db), prompter_(prompter), evaluation_(evaluation), lot_(lot) {
        setObjectName(QStringLiteral("billingRanges"));
        setWindowTitle(QStringLiteral("Stratana - Abrechnungs-Bereiche"));
        auto* layout = new QVBoxLayout(this);
        list_ = new QTreeWidget;
        list_->setObjectName(QStringLiteral("rangeList"));
        list_->setRootIsDecorated(false);
        // The first column has no caption and holds only the range id in UserRole. Width 0 below
        // hides it.
        list_->setHeaderLabels({QString(), QStringLiteral("LfdNr"), QStringLiteral("von Station"),
                                QStringLiteral("bis Statión"), QStringLiteral("Auftraggeber"),
                                QStringLiteral("Kostenstelle")});
        const int widths[] = {0, 60, 100, 100, 172, 172};
        for (int column = 0; column < 6; ++column)
            list_->setColumnWidth(column, widths[column]);
        list_->setSortingEnabled(true);
        // The list opens sorted by running number.
        list_->sortByColumn(1, Qt::AscendingOrder);
        list_->setMinimumWidth(640);
        layout->addWidget(list_);
        auto* buttons = new QHBoxLayout;
        // Each tuple gives the label, the object name and the member slot of one button.
        for (const auto& [text, name, handler] :
             {std::tuple{"Neuer Bereich", "newRange", &RangeListDialog::OnNew},
              std::tuple{"Bereich ändern", "changeRange", &RangeListDialog::OnChange},
              std::tuple{"Bereich löschen", "deleteRange", &RangeListDialog::OnDelete}}) {
            auto* button = new QPushButton(QString::fromUtf8(text));
            button->setObjectName(QString::fromUtf8(name));
            connect(button, &QPushButton::clicked, this, handler);
            buttons->addWidget(button);
        }
        buttons->addStretch();
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
        box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
        connect(box, &QDialogButtonBox::accepted, this, &RangeListDialog::OnOk);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        buttons->addWidget(box);
        layout->addLayout(buttons);
        // A double click does the same as OK and needs the row to be selected.
        connect(list_, &QTreeWidget::itemDoubleClicked, this, &RangeListDialog::OnOk);
        Fill();
    }

private:
    // Reads the id from column 0 of the current item. The current item can outlive its selection,
    // so isSelected is checked too. -1 tells the handlers that nothing is selected.
    int16_t SelectedRange() const {
        const QTreeWidgetItem* item = list_->currentItem();
        return item && item->isSelected()
                   ? static_cast<int16_t>(item->data(0, Qt::UserRole).toInt())
                   : int16_t{-1};
    }

    // Rebuilds every row from the database. Client lines and the lot's station format are read
    // once per fill.
    void Fill() {
        list_->clear();
        const StationFormat format = StationFormatOf(lot_);
        const auto clients = ClientChoices(db_);
        for (const auto& range : ListRanges(db_, lot_.Bauleistung_ID)) {
            auto* item = new RangeItem(list_);
            const std::string client = ClientLine(clients, range.Auftraggeber_ID);
            item->setData(0, Qt::UserRole, range.AbrBer_ID);
            const QString from = ToQ(WholeNumberText(range.LfdNr_von));
            item->setText(1, from + " - " + ToQ(WholeNumberText(range.LfdNr_bis)));
            // The sort key for the running number is the "from" text right-aligned to width 3, so
            // "7" becomes "  7" and, as text, sorts before " 12". Numbers of four digits or more
            // get no padding.
            item->setData(1, Qt::UserRole, QStringLiteral("%1").arg(from, 3));
            item->setText(2, ToQ(FormatStation(range.Station_Anfang, format)));
            // Stations are stored as doubles so that RangeItem compares them as numbers.
            item->setData(2, Qt::UserRole, static_cast<double>(range.Station_Anfang));
            item->setText(3, ToQ(FormatStation(range.Station_Ende, format)));
            item->setData(3, Qt::UserRole, static_cast<double>(range.Station_Ende));
            item->setText(4, ToQ(client));
            item->setData(4, Qt::UserRole, ToQ(client));
            item->setText(5, ToQ(range.Kostenstelle));
            item->setData(5, Qt::UserRole, ToQ(range.Kostenstelle));
        }
    }

    // -1 opens the editor for a new range. The list is rebuilt whatever the editor returns.
    void OnNew() {
        EditBillingRange(db_, prompter_, evaluation_, lot_, -1, this);
        Fill();
    }
    // Without a selection nothing opens, but the list is still rebuilt.
    void OnChange() {
        if (const int16_t range = SelectedRange(); range != -1)
            EditBillingRange(db_, prompter_, evaluation_, lot_, range, this);
        Fill();
    }
    void OnDelete() {
        const int16_t range = SelectedRange();
        // Only the answer Yes deletes; No and Cancel leave the range. The delete runs inside
        // WriteAllOrNothing.
        if (range != -1 && prompter_.Show(kDeleteRangeQuestion, MessageIcon::Question,
                                          MessageButtons::YesNoCancel) == MessageAnswer::Yes)
            WriteAllOrNothing(db_, [&] { return DeleteRange(db_, range); });
        Fill();
    }
    // Without a selection it warns and stays open. With one it closes only if the evaluation
    // accepts the range, otherwise the list stays for another choice.
    void OnOk() {
        const int16_t range = SelectedRange();
        if (range == -1) {
            prompter_.Show(kNoRangeSelectedMessage, MessageIcon::Warning);
            return;
        }
        if (evaluation_.SelectBillingRange(range))
            accept();
    }

    // These references are held only while ChooseBillingRange runs exec, so the caller's objects
    // outlive the dialog.
    CDb& db_;
    Prompter& prompter_;
    CAuswertung& evaluation_;
    const CBauleistung& lot_;
    QTreeWidget* list_ = nullptr;
};

class RangeEditorDialog : public QDialog {
public:
    // range_ starts with the lot's key, cost centre and client. For an existing id, GetRange fills
    // it and the editor loads its numbers and stations. If GetRange fails, the preset record stays
    // and the editor is not loaded.
    RangeEditorDialog(CDb& db, Prompter& prompter, const CAuswertung& evaluation,
                      const CBauleistung& lot, int16_t rangeId, QWidget* parent)
        : QDialog(parent), db_(db), prompter_(prompter), lot_(lot),
          editor_(evaluation, StationFormatOf(lot)), clients_(ClientChoices(db)) {
        setObjectName(QStringLiteral("rangeEditor"));
        setWindowTitle(ToQ(
            FormatTitle(rangeId == -1 ? "Neuer Abrechnungsbereich" : "Abrechnungsbereich ändern")));
        range_.Bauleistung_ID = lot.Bauleistung_ID;
        range_.Kostenstelle = lot.Kostenstelle;
        range_.Auftraggeber_ID = lot.Auftraggeber_ID;
        if (rangeId != -1 && GetRange(db, rangeId, range_))
            editor_.Load(range_);
        BuildLayout();
        // Show fills the number lists and station fields from the editor, which BuildLayout has
        // only created.
        Show();
    }

private:
    void BuildLayout() {
        auto* layout = new QGridLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Name der Bauleistung")), 0, 0);
        auto* name = new QLineEdit(ToQ(lot_.Name));
        name->setReadOnly(true);
        layout->addWidget(name, 0, 1);
        layout->addWidget(new QLabel(QStringLiteral("Auftraggeber")), 1, 0);
        client_ = new QComboBox;
        client_->setObjectName(QStringLiteral("client"));
        for (const auto& client : clients_)
            client_->addItem(ToQ(client.line1), client.key);
        // findData gives -1 when the preset client is not in the list, so the combo starts with
        // nothing chosen.
        client_->setCurrentIndex(client_->findData(range_.Auftraggeber_ID));
        layout->addWidget(client_, 1, 1);
        // Two read-only lines in rows 2 and 3 show the chosen client's second and third address
        // lines.
        for (int line = 0; line < 2; ++line) {
            address_[line] = new QLineEdit;
            address_[line]->setReadOnly(true);
            layout->addWidget(address_[line], 2 + line, 1);
        }
        layout->addWidget(new QLabel(QStringLiteral("Kostenstelle")), 4, 0);
        costCentre_ = new QLineEdit(ToQ(range_.Kostenstelle));
        costCentre_->setObjectName(QStringLiteral("costCentre"));
        layout->addWidget(costCentre_, 4, 1);

        auto* group = new QGroupBox(QStringLiteral("Zum Abrechnungsbereich gehörende Messungen"));
        auto* grid = new QGridLayout(group);
        grid->addWidget(new QLabel(QStringLiteral("Anfang")), 0, 1, Qt::AlignCenter);
        grid->addWidget(new QLabel(QStringLiteral("Ende")), 0, 2, Qt::AlignCenter);
        grid->addWidget(new QLabel(QStringLiteral("LfdNr")), 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("Stationierung")), 2, 0);
        startNumber_ = new QComboBox;
        startNumber_->setObjectName(QStringLiteral("startNumber"));
        endNumber_ = new QComboBox;
        endNumber_->setObjectName(QStringLiteral("endNumber"));
        startStation_ = new QLineEdit;
        startStation_->setObjectName(QStringLiteral("startStation"));
        endStation_ = new QLineEdit;
        endStation_->setObjectName(QStringLiteral("endStation"));
        AcceptStationsOnly(*startStation_);
        AcceptStationsOnly(*endStation_);
        grid->addWidget(startNumber_, 1, 1);
        grid->addWidget(endNumber_, 1, 2);
        grid->addWidget(startStation_, 2, 1);
        grid->addWidget(endStation_, 2, 2);
        layout->addWidget(group, 5, 0, 1, 2);

        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
        connect(box, &QDialogButtonBox::accepted, this, &RangeEditorDialog::OnOk);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(box, 6, 0, 1, 2);

        // Choosing another client refreshes the address lines.
        connect(client_, &QComboBox::currentIndexChanged, this, &RangeEditorDialog::ShowAddress);
        // activated fires only on user choices, not on the setCurrentIndex inside FillNumbers.
        // Show runs after each choice because one end can change the choices of the other.
        connect(startNumber_, &QComboBox::activated, this, [this] {
            editor_.ChooseStart(startNumber_->currentData().toInt());
            Show();
        });
        connect(endNumber_, &QComboBox::activated, this, [this] {
            editor_.ChooseEnd(endNumber_->currentData().toInt());
            Show();
        });
        // A typed station goes to the editor, and Show then writes back the editor's text for it.
        connect(startStation_, &QLineEdit::editingFinished, this, [this] {
            editor_.TypeStartStation(startStation_->text().toStdString());
            Show();
        });
        connect(endStation_, &QLineEdit::editingFinished, this, [this] {
            editor_.TypeEndStation(endStation_->text().toStdString());
            Show();
        });
        // Fills the address lines for the preset client.
        ShowAddress();
    }

    // When no client matches the current key, for instance with nothing chosen, the address lines
    // keep their previous text.
    void ShowAddress() {
        const int key = client_->currentData().toInt();
        for (const auto& client : clients_)
            if (client.key == key) {
                address_[0]->setText(ToQ(client.line2));
                address_[1]->setText(ToQ(client.line3));
            }
    }

    // The blocker keeps clear and addItem from firing the combo's signals during the rebuild. A
    // chosen number that is not in the list leaves nothing selected.
    static void FillNumbers(QComboBox& combo, const std::vector<int>& numbers,
                            std::optional<int> chosen) {
        const QSignalBlocker block(combo);
        combo.clear();
        for (int number : numbers)
            combo.addItem(QString::number(number), number);
        combo.setCurrentIndex(chosen ? combo.findData(*chosen) : -1);
    }

    void Show() {
        FillNumbers(*startNumber_, editor_.StartChoices(), editor_.Start());
        FillNumbers(*endNumber_, editor_.EndChoices(), editor_.End());
        startStation_->setText(ToQ(editor_.StartStation()));
        endStation_->setText(ToQ(editor_.EndStation()));
    }

    // When Complete() reports true, it redraws the fields from the editor, warns and stays open.
    // Otherwise the editor writes numbers and stations into range_, then the cost centre and the
    // chosen client are taken. With no client chosen, the preset or loaded client stays. An id of
    // -1 adds the range, any other id changes it, and the dialog stays open if the transaction
    // fails.
    void OnOk() {
        if (editor_.Complete()) {
            Show();
            prompter_.Show(kRangeIncompleteMessage, MessageIcon::Warning);
            return;
        }
        editor_.Store(range_);
        range_.Kostenstelle = costCentre_->text().toStdString();
        if (client_->currentIndex() >= 0)
            range_.Auftraggeber_ID = static_cast<int16_t>(client_->currentData().toInt());
        const bool stored = WriteAllOrNothing(db_, [&] {
            return range_.AbrBer_ID == -1 ? AddRange(db_, range_) : ChangeRange(db_, range_);
        });
        if (stored)
            accept();
    }

    CDb& db_;
    Prompter& prompter_;
    const CBauleistung& lot_;
    // Holds the start and end choices and stations, built from the evaluation and the lot's
    // station format.
    BillingRangeEditor editor_;
    std::vector<PartyChoice> clients_;
    // The record that is written on OK. It keeps its id from GetRange, which decides between
    // adding and changing.
    CAbrBereich range_;
    QComboBox* client_ = nullptr;
    QLineEdit* address_[2] = {};
    QLineEdit* costCentre_ = nullptr;
    QComboBox* startNumber_ = nullptr;
    QComboBox* endNumber_ = nullptr;
    QLineEdit* startStation_ = nullptr;
    QLineEdit* endStation_ = nullptr;
};

} // namespace

// Modal; true only when OnOk accepted, meaning the evaluation took the range.
bool ChooseBillingRange(CDb& db, Prompter& prompter, CAuswertung& evaluation,
                        const CBauleistung& lot, QWidget* parent) {
    RangeListDialog dialog(db, prompter, evaluation, lot, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Modal; true only when the range was written.
bool EditBillingRange(CDb& db, Prompter& prompter, const CAuswertung& evaluation,
                      const CBauleistung& lot, int16_t rangeId, QWidget* parent) {
    RangeEditorDialog dialog(db, prompter, evaluation, lot, rangeId, parent);
    return dialog.exec() == QDialog::Accepted;
}
