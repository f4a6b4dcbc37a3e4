#pragma once
#include "res/StringIds.h"
#include "store/Persistent.h"

// The program's text: bytes of the ANSI code page (UTF-8 where Windows runs
// the program so) ending in a zero, on the heap. The empty
// string holds no buffer, and chars() is never null. Stored with class id 1.
class String : public Persistent {
public:
    // The most characters a stored string holds: its length, which counts
    // the terminating zero, is a signed 32-bit number.
    static const int MAX_LENGTH = 0x7FFFFFFE;

    String() = default;
    String(const String& other);
    explicit String(const char* text);
    explicit String(StringId resourceId);
    ~String() override;

    String& operator=(const String& other);
    String& operator=(const char* text);

    const char* chars() const;
    int length() const;
    bool isEmpty() const { return buffer == nullptr; }

    void clear();
    void append(const char* text);
    void append(const String& other);
    void assign(const char* text);
    void assign(const String& other);
    const char* loadResource(StringId id);

    int find(char character) const;
    int findText(const char* text, int matchCase) const;
    // Where searchText first stands in text, or -1; without matchCase the
    // letters A to Z match their small forms.
    static int findTextIn(const char* text, const char* searchText, int matchCase);
    String left(int n) const;
    String mid(int n) const;
    String takeToken(char separator, int consume);

    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 1; }

    static int formatString(String& target, const char* format, ...)
#ifdef __GNUC__
        __attribute__((format(printf, 2, 3)))
#endif
        ;

private:
    char* buffer = nullptr;
};
