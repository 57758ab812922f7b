// Dictionaries: objects owned under text keys. Keys keep the case they were given and are
// compared without case, as on the platform; entries are kept and iterated in insertion
// order. An entry whose object is erased is not seen (lookups, has, counts, iteration)
// until the object is unerased.
#pragma once
#include <string>
#include <vector>

#include "db/AcDbObject.h"

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDictionary);
  AcDbDictionary();
  ~AcDbDictionary() override;

  // eKeyNotFound when no live entry has the key; else the open's status.
  Acad::ErrorStatus getAt(const ACHAR* key, AcDbObject*& object, AcDb::OpenMode mode) const;
  Acad::ErrorStatus getAt(const ACHAR* key, AcDbObjectId& id) const;
  bool has(const ACHAR* key) const;
  bool has(AcDbObjectId id) const;
  // The key of the entry; eKeyNotFound when the id is not an entry. The ACHAR* form hands
  // out a new[] copy.
  Acad::ErrorStatus nameAt(AcDbObjectId id, ACHAR*& key) const;
  Acad::ErrorStatus nameAt(AcDbObjectId id, std::wstring& key) const;
  Adesk::UInt32 numEntries() const;

  // Enters the object under the key and makes the dictionary its owner. An object that is
  // not resident is added to the dictionary's database (it is then open for write and must
  // be closed). An object already under the key is replaced and erased. eInvalidKey for an
  // empty key, eNotInDatabase when the dictionary is not resident.
  Acad::ErrorStatus setAt(const ACHAR* key, AcDbObject* object, AcDbObjectId& newId);
  // Takes the entry out; the object is not erased and loses its owner.
  Acad::ErrorStatus remove(const ACHAR* key);
  Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& removedId);
  Acad::ErrorStatus remove(AcDbObjectId id);
  // Renames an entry. False when oldKey is missing or newKey names another entry.
  bool setName(const ACHAR* oldKey, const ACHAR* newKey);

  // A new iterator over the live entries as they are now (the caller deletes it); null
  // when creation fails.
  AcDbDictionaryIterator* newIterator() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  struct Entry {
    std::wstring key;
    AcDbObjectId id;
  };
  // Index of the live entry with the key or the id; -1 when none.
  int findKey(const ACHAR* key) const;
  int findId(AcDbObjectId id) const;

  std::vector<Entry> entries_;
};

class AcDbDictionaryIterator {
 public:
  explicit AcDbDictionaryIterator(std::vector<std::pair<std::wstring, AcDbObjectId>> entries);
  virtual ~AcDbDictionaryIterator();

  bool done() const { return position_ >= entries_.size(); }
  // Steps to the next entry; false when there is none.
  bool next();
  const ACHAR* name() const;
  AcDbObjectId objectId() const;
  Acad::ErrorStatus getObject(AcDbObject*& object, AcDb::OpenMode mode) const;
  // Moves to the entry of the id; false when it is not there.
  bool setPosition(AcDbObjectId id);

 private:
  std::vector<std::pair<std::wstring, AcDbObjectId>> entries_;
  std::size_t position_ = 0;
};
