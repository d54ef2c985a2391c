#pragma once

#include "ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Finds a named child; fails the running test when there is none.
template <class T> T* Child(QWidget* root, const char* name) {
    T* child = root->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Types a text into a field and leaves it, as the user does.
inline void Enter(QLineEdit* field, const QString& text) {
    field->setText(text);
    emit field->editingFinished();
}

// Chooses the entry with this item data.
inline void Choose(QComboBox* combo, int key) {
    const int index = combo->findData(key);
    EXPECT_GE(index, 0) << "no entry " << key << " in " << combo->objectName().toStdString();
    combo->setCurrentIndex(index);
}

inline std::vector<int> Keys(const QComboBox* combo) {
    std::vector<int> keys;
    for (int i = 0; i < combo->count(); ++i)
        keys.push_back(combo->itemData(i).toInt());
    return keys;
}
