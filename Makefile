# Shortcuts once the tools are installed (./test.sh installs them).
BUILD ?= build

.PHONY: all test run bench deb clean
all:
	./scripts/compila.sh
test:
	./test.sh
run:
	./run.sh
bench: all
	cmake --build $(BUILD) --target bench
	python3 scripts/tabella_benchmark.py $(BUILD)
deb: all
	cd $(BUILD) && cpack -G DEB
clean:
	rm -rf $(BUILD)
