class Shape : public ZUtils::Unknown {
  ZCOM_IID({8A0E4C10-0000-4000-8000-00AABBCCDDEE});
  virtual float area() const = 0;
};
