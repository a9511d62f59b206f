#pragma once

#include <QTextCharFormat>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QComboBox;

namespace kest {

class CColourPicker;
class CFontComboBox;

/// Face, size, colour, bold, italic and underline for the note editor. What it shows is kept in
/// the preferences, and new notes begin with it.
class CNoteFormatBar final : public QWidget {
public:
    enum Id {
        kIdFontSize = 1506,
        kIdFontName = 1509,
        kIdColour = 1510,
        kIdBold = 1513,
        kIdItalic = 1514,
        kIdUnderline = 1515,
    };

    /// `apply` gets a format that holds only what the user has just chosen.
    explicit CNoteFormatBar(std::function<void(const QTextCharFormat&)> apply);

    /// Ctrl+B and Ctrl+U in `text` press the bar's bold and underline buttons, shown or not.
    /// Ctrl+I stays the main window's import.
    void AddEffectKeys(QWidget& text);

    static QTextCharFormat GetFormat();
    void SetFormat(const QTextCharFormat& format);

private:
    QAbstractButton* MakeEffectButton(Id id, const QString& name, QTextFormat::Property property);
    void ShowFormat();
    void OnFontSize();
    void OnChosen(QTextFormat::Property property);

    std::function<void(const QTextCharFormat&)> m_apply;
    CFontComboBox* m_face;
    QComboBox* m_size;
    CColourPicker* m_colour;
    QAbstractButton* m_bold;
    QAbstractButton* m_italic;
    QAbstractButton* m_underline;
};

}  // namespace kest
