#pragma once

#include <QHeaderView>

// The grid's three header rows. The first row of the input columns (3 to 7) and of the
// derived columns (8 to 12) is one merged, centred caption; a column with a caption in its
// first row only shows it over all three rows. The texts come from the model's header
// roles (SheetGridModel::kHeaderRole + row).
class SheetGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit SheetGridHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString Text(int section, int row) const;
    QRect SpanRect(int first, int last, int top, int height) const;
};
