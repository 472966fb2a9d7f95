#!/bin/bash
# Every C++ test of the suite is a GoogleTest program (or a helper one includes). Qt Test's checking and
# waiting macros return from the function on failure without telling GoogleTest, so a test using them
# passes when it should fail: none may appear there. Waits use tests/support/Wait.h.
# Usage: check_no_qtest_asserts.sh TESTS_DIR
set -u
dir=${1:?usage: check_no_qtest_asserts.sh TESTS_DIR}
pattern='\b(QTRY_[A-Z0-9_]+|QVERIFY[A-Z0-9_]*|QCOMPARE[A-Z0-9_]*|QFAIL|QSKIP|QEXPECT_FAIL|QFETCH[A-Z0-9_]*|QTEST)[[:space:]]*\('
found=0
while IFS= read -r -d '' f; do
    # Line comments may name them; code may not.
    hits=$(sed -e 's://.*$::' "$f" | grep -nE "$pattern")
    if [ -n "$hits" ]; then
        found=1
        while IFS= read -r h; do echo "${f#"$dir"/}:$h"; done <<<"$hits"
    fi
done < <(find "$dir" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print0)
if [ "$found" -ne 0 ]; then
    echo "Qt Test macros in GoogleTest code (they cannot fail the test): use tests/support/Wait.h and EXPECT_/ASSERT_"
    exit 1
fi
echo "no Qt Test macros in the suite's GoogleTest code"
